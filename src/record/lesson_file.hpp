// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/scenario.hpp"
#include "record/scenario_file.hpp"
#include "record/script_file.hpp"

namespace velisca::record {

// A lesson is a scenario file with a header that a teacher writes once for the whole class:
//
//   # Velisca: lezione                    comments before the header: the file's own notes
//   lezione.titolo=Il lotto economico     the title (required)
//   lezione.seme=1                        optional: the demand's seed, 0 to 4294967295
//   lezione.consente=S A                  optional: the tutor keys allowed, S (the advisor)
//                                         and A (automatic play); empty or "nessuno": neither
//   #
//   # **Che cosa insegna.** …             the lesson's text: every comment line after the
//   # …                                   first header field and before the first scenario
//   #                                     line, without its "#", is Markdown
//   scenario.durata=120                   the scenario, as a scenario file has it; a text the
//   …                                     lesson does not give keeps its default
//
// Every field stands once, before the first scenario line; nothing else may stand in a lesson
// (no press, no seed line, no board text), so a lesson is never taken for a recorded game.
// velisca-cli plays a lesson as a script: its header lines set the lesson of the game, whose
// seed the next confirmation takes.

// What a lesson fixes for the runs played from it.
struct LessonRules {
    std::optional<std::uint32_t> seed;  // the demand's seed at every confirmation
    bool allowsAdvisor = true;          // the tutor key S
    bool allowsAutomaticPlay = true;    // the tutor key A
};

struct Lesson {
    std::string title;
    std::vector<std::string> text;  // the text's lines as in the file, each without its "#"
    LessonRules rules;
    bool namesAllowed = false;  // the file has a lezione.consente line, which saving keeps
    ScenarioTexts scenario;     // the scenario lines, in file order
};

// A lesson that cannot be opened, with its reason in English (what(), as velisca-cli says it)
// and in Italian (as the window says it). Line 0 blames the file as a whole.
class LessonFileError : public ScriptFileError {
public:
    LessonFileError(std::string file, long line, std::string reason, std::string italianReason);
    const std::string& italianReason() const { return italianReason_; }

private:
    std::string italianReason_;
};

// The reason of any failure to read a script, in Italian: a lesson's own, or the reading's
// (a file that cannot be opened, or is not UTF-8 text).
std::string italianReason(const ScriptFileError& error);

// A file with at least one lezione. line is a lesson; it is read as one, never as anything else.
bool isLessonFile(const ScriptFile& file);

// Reads and checks the whole lesson; the first fault raises LessonFileError naming the line.
Lesson readLessonFile(const ScriptFile& file);

// velisca-cli checks the lesson fields of a script whole before it plays it: names, repeats and
// texts, whatever else the script holds (a lesson with the moves after it).
void checkLessonFields(const ScriptFile& file);

// One field as velisca-cli plays it: "titolo" begins a new lesson. ScriptError for a field of
// another name or a text the field does not take.
void applyLessonField(Lesson& lesson, std::string_view name, std::string_view text);

// The lesson's scenario: the 41 default texts with the lesson's lines put in, in file order.
Scenario lessonScenario(const Lesson& lesson);

// The text as Markdown: the lines with the one blank after their "#" removed.
std::string lessonMarkdown(const Lesson& lesson);

// The lesson file of a game played from lesson: its header and text as the lesson has them,
// with the scenario's 41 texts as they stand now. ScriptError for a text a line cannot hold.
std::string lessonFileText(const Lesson& lesson, const Scenario& scenario, std::string_view date);

}  // namespace velisca::record
