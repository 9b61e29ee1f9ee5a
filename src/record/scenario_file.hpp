// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/script_file.hpp"
#include "model/scenario.hpp"

namespace velisca::record {

// The program's version, as the header of a saved file names it.
extern const std::string_view programVersion;

// The date and time now, as a file header names it ("2026-12-20 12:40").
std::string headerDateNow();

// A scenario file is a script of scenario.NAME=TEXT lines, one for each of the 41 texts, after
// a comment header saying when and by which version it was saved. Every script that velisca-cli
// plays takes it, and so does the window. A text is kept whole on its line, blanks, ";", "="
// and "#" included; a text that holds a line end (LF or CR) or is not UTF-8 text could not be
// read back as it was, so such a scenario is refused with ScriptError naming the value.
std::string scenarioFileText(const Scenario& scenario, std::string_view date);

// The same refusal, for the texts of any record written as assignments.
void checkWritable(std::string_view prefix, std::string_view name, std::string_view text);

// The texts of a scenario file, in file order, one a parameter (the last text a file gives a
// name): every line must be blank, a comment or a scenario line naming one of the 41 parameters. Checked whole before anything is applied;
// the first line that is not raises ScriptFileError naming the file, the line and the reason.
using ScenarioTexts = std::vector<std::pair<ScenarioKey, std::string>>;
ScenarioTexts readScenarioFile(const ScriptFile& file);

// Puts the texts into the fields, in file order, as if typed.
void applyScenarioTexts(Scenario& scenario, const ScenarioTexts& texts);

}  // namespace velisca::record
