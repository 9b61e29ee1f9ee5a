// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario files: the 41 texts written with a header and read back, and the loads that fail.
#include <gtest/gtest.h>

#include <string>

#include "record/scenario_file.hpp"

namespace velisca::record {
namespace {

// Takes scenarios through their text form in both directions. scenarioFileText turns a Scenario
// into script text, readScenarioFile checks a ScriptFile and yields its assignments, and
// applyScenarioTexts puts them into a Scenario. Because reading and applying are separate steps, a
// bad line throws before any value is set. The parameterized cases at the end pin the exact
// message of each refused load.
TEST(ScenarioFile, AllFortyOneTextsComeBackAsTheyWere)
{
    Scenario written;
    const std::vector<std::string> awkward = {
        "",         " ", "  12  ", "0,21;0,3", "a=b=c", "#not a comment", "Già", "€/pezzo", "\t7\t", "x\"y'z",
        "casuali ", "📦", "=",      ";",        "\\n",
    };
    // The 15 samples repeat over the keys, and the number added keeps most repeats apart: keys 1,
    // 16 and 31 get " 1", " 16" and " 31". A key divisible by 3 gets 0 instead.
    for (std::size_t i = 0; i < Scenario::size; ++i)
        written.setText(Scenario::key(i), awkward[i % awkward.size()] + std::to_string(i % 3 ? i : 0));
    // This must follow the loop, which sets every key. The box needs one of its own words here for
    // selectedItem to find item 1 after loading.
    written.setText(ScenarioKey::TipoVendite, "variabili");

    const std::string text = scenarioFileText(written, "2026-12-20 12:40");
    Scenario read;
    applyScenarioTexts(read, readScenarioFile(ScriptFile::ofText("s.txt", text)));
    for (std::size_t i = 0; i < Scenario::size; ++i)
        EXPECT_EQ(read.text(Scenario::key(i)), written.text(Scenario::key(i))) << written.name(Scenario::key(i));
    EXPECT_EQ(read.selectedItem(ScenarioKey::TipoVendite), 1);
}

TEST(ScenarioFile, HeaderSaysWhenAndWhichVersionThenOneLineATextInOrder)
{
    const std::string text = scenarioFileText(Scenario(), "2026-12-20 12:40");
    EXPECT_NE(text.find("# salvato il 2026-12-20 12:40 con Velisca " + std::string(programVersion) + "\n"),
              std::string::npos);
    // The check above takes the version from the same constant, so it would pass even for
    // "unknown".
    EXPECT_NE(programVersion, "unknown");
    const auto file = ScriptFile::ofText("s.txt", text);
    std::vector<std::string> assignments;
    // Only comment lines are dropped, so a stray blank line would push the count past 41.
    for (const NumberedLine& line : file.lines())
        if (!line.text.starts_with("#")) assignments.emplace_back(line.text);
    ASSERT_EQ(assignments.size(), 41u);
    EXPECT_EQ(assignments.front(), "scenario.durata=200");
    EXPECT_EQ(assignments[5], "scenario.TipoVendite=fisse");
    EXPECT_EQ(assignments.back(), "scenario.moltiplicatore=3");
}

TEST(ScenarioFile, ATextWithALineEndIsRefusedByName)
{
    // Both line end characters are tried, at the end, in the middle and alone; when read back,
    // either could split one assignment into two lines.
    for (const char* text : {"12\n", "1\r2", "\r"}) {
        Scenario scenario;
        scenario.setText(ScenarioKey::Viaggio_Mb, text);
        try {
            scenarioFileText(scenario, "today");
            ADD_FAILURE() << "written";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "the text of scenario.Viaggio_Mb holds a line end: a script keeps every text on one line");
        }
    }
}

TEST(ScenarioFile, APartialFileSetsOnlyItsTextsAndTheLastOneOfANameWins)
{
    Scenario scenario;
    applyScenarioTexts(scenario,
                       readScenarioFile(ScriptFile::ofText(
                           "s.txt", "# lezione\n\nscenario.durata=30\n  scenario.durata=40\nscenario.anno=360\n")));
    // durata is given as 30 and then, on an indented line, as 40.
    EXPECT_EQ(scenario.text(ScenarioKey::durata), "40");
    EXPECT_EQ(scenario.text(ScenarioKey::anno), "360");
    // The file never names R_pezzo, so it keeps the value a new Scenario starts with.
    EXPECT_EQ(scenario.text(ScenarioKey::R_pezzo), "100");
}

struct FailedLoad {
    std::string text;
    std::string message;
    // GoogleTest prints a parameter through PrintTo, so a failing case shows its expected message.
    friend void PrintTo(const FailedLoad& c, std::ostream* os) { *os << c.message; }
};

class ScenarioFileLoad : public ::testing::TestWithParam<FailedLoad> {};

TEST_P(ScenarioFileLoad, FailsWholeNamingFileLineAndReason)
{
    try {
        readScenarioFile(ScriptFile::ofText("lesson.txt", GetParam().text));
        ADD_FAILURE() << "loaded";
    } catch (const ScriptFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Blank lines count towards the line number, and a carriage return stays out of the message. A
// long line is cut to 80 characters before the ellipsis: "print " takes 6, which leaves 74 of the
// 100 x's.
INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioFileLoad,
    ::testing::Values(
        FailedLoad{"scenario.durata=30\nfly away\n", "lesson.txt:2: not a command: fly away"},
        FailedLoad{"scenario.durata=30\nscenario.durate=30\n", "lesson.txt:2: no value is named 'scenario.durate'"},
        FailedLoad{"scenario.durata=30\n\nboard.ordine_N1=5\n", "lesson.txt:3: not a scenario line: board.ordine_N1=5"},
        FailedLoad{"scenario.durata=30\r\nconfirm\r\n", "lesson.txt:2: not a scenario line: confirm"},
        FailedLoad{"scenario.durata\n", "lesson.txt:1: an assignment needs '=': scenario.durata"},
        FailedLoad{"print " + std::string(100, 'x') + "\n",
                   "lesson.txt:1: not a scenario line: print " + std::string(74, 'x') + "…"}));

}  // namespace
}  // namespace velisca::record
