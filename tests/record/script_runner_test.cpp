// SPDX-License-Identifier: GPL-3.0-or-later
// velisca-cli's script protocol, driven in process.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record/script_runner.hpp"

namespace velisca::record {
namespace {

// Plays script lines through a ScriptRunner and checks what they print. Each test gets a fresh
// runner, whose game carries on from one call of run to the next within that test. Every call of
// run empties the shared stream first, so it returns only what its own lines printed. The dump
// helper goes through run as well and turns the printed lines into a map, which lets tests compare
// single values or the whole state.
struct Script : ::testing::Test {
    // Must stay declared before runner: members are built in order of declaration, and runner is
    // given this stream when it is built.
    std::ostringstream out;
    ScriptRunner runner{out, false};

    // Runs the lines and returns what they printed.
    std::string run(const std::vector<std::string>& lines)
    {
        out.str("");
        for (const std::string& line : lines) runner.run(line);
        return out.str();
    }

    // The NAME=TEXT lines of a dump, by name.
    std::map<std::string, std::string> dump()
    {
        std::map<std::string, std::string> values;
        std::istringstream in(run({"dump"}));
        std::string line;
        while (std::getline(in, line)) {
            // Splits at the first "=", so a text that holds more of them stays whole.
            const auto eq = line.find('=');
            EXPECT_NE(eq, std::string::npos) << line;
            // The expectation above doesn't end the function, so a line without "=" has to be
            // skipped before npos is used as a length.
            if (eq == std::string::npos) continue;
            // Assigning to the map would silently replace an earlier entry, so a name printed
            // twice is caught here.
            EXPECT_EQ(values.count(line.substr(0, eq)), 0u) << "twice: " << line;
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }
};

std::size_t countPrefix(const std::map<std::string, std::string>& values, const std::string& prefix)
{
    std::size_t n = 0;
    for (const auto& [name, text] : values)
        if (name.starts_with(prefix)) ++n;
    return n;
}

TEST_F(Script, ConfirmThenDumpShowsTheStartOfTheDefaultRun)
{
    run({"confirm"});
    const auto values = dump();
    // The table below lists only some of the names; the counts notice a scenario value or vehicle
    // that is missing or added.
    EXPECT_EQ(countPrefix(values, "scenario."), 41u);
    EXPECT_EQ(countPrefix(values, "vehicle."), 6u);
    const std::map<std::string, std::string> expected = {
        {"scenario.durata", "200"},
        {"scenario.TipoVendite", "fisse"},
        {"scenario.riduzione", "0,875"},
        {"scenario.C_scorte_Ma", "0,21"},
        {"scenario.C_ordine_N4_Mb", "2,5"},
        {"board.Pos_Ma", "120"},
        {"board.Pos_Mb", "120"},
        {"board.Pos_N1", "20"},
        {"board.Pos_N4", "20"},
        {"board.Ven_F", "320"},
        {"board.Qm_Ma", "218"},
        {"board.Qm_Mb", "218"},
        {"board.Qm_N1_Ma", "14"},
        {"board.Qm_N4_Mb", "14"},
        {"board.Profitto", "#####,##"},
        {"board.giorno", "0"},
        {"board.mag_N3", "A"},
        {"board.Mant_TN", "0"},
        {"vehicle.N1", "0"},
        {"vehicle.Ma", "0"},
        {"vehicle.Mb", "0"},
    };
    for (const auto& [name, text] : expected) {
        // Stops the test with the missing name, before at() would throw without naming it.
        ASSERT_EQ(values.count(name), 1u) << name;
        EXPECT_EQ(values.at(name), text) << name;
    }
}

// The expected totals agree with one another: upkeep is 4 x 0,7671 + 2 x 4,8329 = 12,7342, and
// 1600 - 1120 - 0 - 12,7342 = 467,2658, shown as 467,27.
TEST_F(Script, OneStepShowsTheFirstDayOfTheWorkedExample)
{
    run({"confirm", "step"});
    const auto values = dump();
    const std::map<std::string, std::string> expected = {
        {"board.giorno", "1"},        {"board.Ric_N1", "400"},     {"board.Ric_N4", "400"},
        {"board.Acq_N2", "280"},      {"board.Mant_N1", "0,7671"}, {"board.Mant_N3", "0,7671"},
        {"board.Mant_Ma", "4,8329"},  {"board.Mant_Mb", "4,8329"}, {"board.Ric_TN", "1600"},
        {"board.Acq_TN", "1120"},     {"board.Ord_TN", "0"},       {"board.Mant_TN", "12,7342"},
        {"board.Profitto", "467,27"}, {"board.Ven_TN", "16"},      {"board.Pos_N2", "16"},
    };
    for (const auto& [name, text] : expected) EXPECT_EQ(values.at(name), text) << name;
}

TEST_F(Script, TheRunEndsAfterTwoHundredStepsAndTheNextOnlyShowsTheMessage)
{
    run({"confirm"});
    // Each step is run by itself, so a message printed too early is reported with its day.
    for (int day = 1; day <= 200; ++day) EXPECT_EQ(run({"step"}), "") << "day " << day;
    EXPECT_EQ(run({"print board.giorno"}), "board.giorno=200\n");
    const auto before = dump();
    EXPECT_EQ(run({"step"}), "message: Simulazione Terminata\n");
    // Comparing whole dumps shows that the step after the end changes no value at all, not just
    // the day.
    EXPECT_EQ(dump(), before);
}

TEST_F(Script, AutoPlaysTheWholeRun)
{
    EXPECT_EQ(run({"confirm", "auto"}), "");
    EXPECT_EQ(dump().at("board.giorno"), "200");
}

// Errors in the game's values are printed and the runner stays usable, unlike the ScriptError of a
// malformed line. Decimals take a comma, so "2.0" is refused. Pos_N2 is put right before the third
// confirm, leaving the zero as its only error. The day ends at 1: the one step counted despite its
// message, and the failed confirms didn't set it back to 0.
TEST_F(Script, AnErrorIsShownWithAFullStopAndTheScriptGoesOn)
{
    EXPECT_EQ(run({"confirm", "board.ordine_N1=abc", "step"}), "message: ''abc'' is not a valid integer value.\n");
    EXPECT_EQ(run({"scenario.Pos_N2=2.0", "confirm"}), "message: '2.0' is not a valid floating point value.\n");
    EXPECT_EQ(run({"scenario.C_scorte_Ma=0", "scenario.Pos_N2=20", "confirm"}),
              "message: Floating point division by zero.\n");
    EXPECT_EQ(run({"print board.giorno"}), "board.giorno=1\n");
}

TEST_F(Script, TextsAreTakenAfterTheFirstEqualsSignUnchanged)
{
    run({"board.ordine_N1= 1=2 ", "scenario.TipoVendite=", "print board.ordine_N1", "print scenario.TipoVendite"});
    EXPECT_EQ(run({"print board.ordine_N1", "print scenario.TipoVendite"}),
              "board.ordine_N1= 1=2 \nscenario.TipoVendite=\n");
}

TEST_F(Script, PrintShowsVehicleOffsets)
{
    // Orders are given for N1 and Mb only, so the offset of N2 must stay 0 after the same step.
    run({"confirm", "board.ordine_N1=10", "board.ordine_Mb=10", "step"});
    EXPECT_EQ(run({"print vehicle.N1", "print vehicle.Mb", "print vehicle.N2"}),
              "vehicle.N1=40\nvehicle.Mb=13\nvehicle.N2=0\n");
}

// After new, Profitto reads "0", while a confirmed run that has not yet played a day shows
// "#####,##"; new alone therefore leaves the board unconfirmed.
TEST_F(Script, AdviseAndNewWork)
{
    run({"confirm", "board.Pos_N1=18", "advise"});
    EXPECT_EQ(run({"print board.ordine_N1"}), "board.ordine_N1=14\n");
    run({"scenario.TipoVendite=casuali", "step", "new"});
    EXPECT_EQ(run({"print board.giorno", "print scenario.TipoVendite", "print board.Profitto"}),
              "board.giorno=0\nscenario.TipoVendite=fisse\nboard.Profitto=0\n");
}

TEST_F(Script, SeedMakesAVariableRunRepeat)
{
    // Both passes use the same runner, so the list opens with new to start each from the defaults.
    // The seed follows confirm and comes right before the steps, which fixes the draws those steps
    // make.
    const std::vector<std::string> lines = {"new",
                                            "scenario.TipoVendite=variabili",
                                            "confirm",
                                            "seed 3",
                                            "step",
                                            "step",
                                            "step",
                                            "print board.Ven_N1",
                                            "print board.Ven_N2",
                                            "print board.Ven_TN"};
    const std::string first = run(lines);
    EXPECT_EQ(run(lines), first);
}

TEST_F(Script, CommentsAndEmptyLinesAreIgnored)
{
    // Had the commented confirm been run, Ven_F would read 320, as at the start of the default
    // run.
    EXPECT_EQ(run({"# confirm", "", "print board.Ven_F"}), "board.Ven_F=0\n");
}

// Takes WithParamInterface rather than TestWithParam, since Script already derives from Test and a
// second Test base would be ambiguous.
class BadLine : public Script, public ::testing::WithParamInterface<const char*> {};

// The exception must come out of run itself; a printed message would not pass.
TEST_P(BadLine, IsAScriptError) { EXPECT_THROW(runner.run(GetParam()), ScriptError) << GetParam(); }

// Covers an unknown command, unknown names, a board name under the scenario prefix, a name with no
// prefix and a vehicle that doesn't exist.
INSTANTIATE_TEST_SUITE_P(Protocol, BadLine,
                         ::testing::Values("frobnicate", "board.nope=1", "scenario.giorno=3", "print board.nope",
                                           "print Pos_Ma", "print vehicle.N5"));

}  // namespace
}  // namespace velisca::record
