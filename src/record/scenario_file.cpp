// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/scenario_file.hpp"

#include <algorithm>
#include <ctime>

#include "record/script_prefixes.hpp"

namespace velisca::record {

#ifndef VELISCA_VERSION
// Used only when the build does not define the version; the text ends up in the header of each
// scenario file written below.
#define VELISCA_VERSION "unknown"
#endif
const std::string_view programVersion = VELISCA_VERSION;

std::string headerDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // With a four-digit year the result is 16 characters and fits the buffer. strftime returns the
    // length without the closing NUL, or 0 if the text did not fit, which gives an empty string.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

void checkWritable(std::string_view prefix, std::string_view name, std::string_view text)
{
    // Written out, "a\nb" would come back as two lines, the second no longer part of the
    // assignment.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw ScriptError("the text of " + std::string(prefix) + std::string(name) +
                          " holds a line end: a script keeps every text on one line");
    // An offset of npos means that no problem was found.
    if (findTextProblem(text).offset != std::string_view::npos)
        throw ScriptError("the text of " + std::string(prefix) + std::string(name) +
                          " is not UTF-8 text without NUL characters: a script could not hold it");
}

// date goes into a comment line, so it must hold no line end, as headerDateNow's result does not.
std::string scenarioFileText(const Scenario& scenario, std::string_view date)
{
    std::string text = "# Velisca: scenario\n# salvato il " + std::string(date) + " con Velisca " +
                       std::string(programVersion) +
                       "\n"
                       "# Ogni riga scenario.NOME=TESTO dà al campo NOME il testo che segue il primo \"=\".\n"
                       "# \"Apri…\" nella finestra dei dati lo carica; velisca FILE parte con questi dati;\n"
                       "# velisca-cli FILE lo legge come ogni altro script.\n";
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const ScenarioKey key = Scenario::key(i);
        // Checked before it is appended: one unwritable text throws, and the caller gets no
        // partial file.
        checkWritable(scenarioPrefix, scenario.name(key), scenario.text(key));
        // The text needs no escaping for "=", since the name ends at the first one: a text "a=b"
        // is written as NAME=a=b.
        text.append(scenarioPrefix).append(scenario.name(key)).append("=").append(scenario.text(key)).append("\n");
    }
    return text;
}

namespace {

// Used for the error message only. For "  ab \r", first is 2 and the last kept character is at 3,
// so the length is 3 - 2 + 1 = 2, giving "ab".
std::string_view trimmedLine(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view()
                                           : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ScenarioTexts readScenarioFile(const ScriptFile& file)
{
    // Built once and used only to turn names into keys. The lookup below dereferences its result
    // directly, so it relies on file.read letting through only names that Scenario knows.
    static const Scenario names;
    ScenarioTexts texts;
    for (const NumberedLine& line : file.lines()) {
        const ScriptLine read = file.read(line);
        if (read.kind == ScriptLine::Kind::nothing) continue;
        // One line of another kind, such as a board text or a press, rejects the whole file; no
        // scenario has been touched by then, because applying is a separate step.
        if (read.kind != ScriptLine::Kind::scenarioText)
            throw ScriptFileError(file.name(), line.number,
                                  "not a scenario line: " + lineForMessage(trimmedLine(line.text)));
        // The last text of a name is the one that stays: it replaces the earlier one in place.
        const ScenarioKey key = *names.find(read.name);
        // Keys stay unique and in order of first appearance: A=1, B=2, A=3 gives A=3, B=2.
        const auto earlier =
            std::find_if(texts.begin(), texts.end(), [key](const auto& text) { return text.first == key; });
        if (earlier == texts.end())
            texts.emplace_back(key, std::string(read.text));
        else
            earlier->second.assign(read.text);
    }
    return texts;
}

void applyScenarioTexts(Scenario& scenario, const ScenarioTexts& texts)
{
    // Fields that the file did not name keep their present text.
    for (const auto& [key, text] : texts) scenario.setText(key, text);
}

}  // namespace velisca::record
