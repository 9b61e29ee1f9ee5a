// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic play: its count of days, its loop, and a count too large to hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advice/automatic_play.hpp"
#include "model/day_step.hpp"
#include "model/new_game.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Checks automatic play through the game's handlers and the fixture's host, which counts the
// passes and records the messages. The number of passes is durata less giorno, fixed at the start;
// a pass plays a day with the advisor's orders and then lets the host handle pending messages.
// Tests hook in there to click, change a text or start again in mid-loop. A pass left over once
// the run has ended shows the end message instead of playing a day.
VELISCA_PRINT_CASES_BY_NAME

using testing::allTexts;
using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

struct AutomaticPlay : GameFixture {
    void SetUp() override { confirmDefault(); }
    void play() { AutomaticoClick(game); }
};

TEST_F(AutomaticPlay, FromDayZeroPlaysTheWholeRunWithoutTheEndMessage)
{
    play();
    EXPECT_EQ(text(giorno), "200");
    EXPECT_TRUE(host.messages.empty());
    // The host is called once after each pass, so this counts the passes.
    EXPECT_EQ(host.pendingCalls, 200);
    EXPECT_EQ(host.daysPlayed, 200);
    // The advisor kept the chain supplied: the warehouses were reordered.
    EXPECT_NE(text(Ord_Ma), "0");
    EXPECT_NE(text(Ord_N1), "0");
    for (BoardKey k : {Pos_Ma, Pos_Mb, Pos_N1, Pos_N2, Pos_N3, Pos_N4}) EXPECT_GE(std::stol(text(k)), 0);
    // The next press shows the end.
    calcoloClick(game);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
}

TEST_F(AutomaticPlay, RunsTheAdvisorOnEveryDay)
{
    set(ScenarioKey::durata, "10");
    set(Pos_N2, "18");  // due on the first pass, then in transit until the shops' deadline
    set(mag_N1, "x");   // the advisor sets every picker
    play();
    EXPECT_EQ(text(giorno), "10");
    EXPECT_TRUE(text(mag_N1) == "A" || text(mag_N1) == "B") << text(mag_N1);
    EXPECT_EQ(text(Ord_N2), "2,5");
    EXPECT_EQ(host.pendingCalls, 10);
}

TEST_F(AutomaticPlay, PlaysTheRestOfARunFromTheCurrentDay)
{
    set(ScenarioKey::durata, "10");
    // 4 of the 10 days are gone, so 6 passes remain.
    for (int d = 0; d < 4; ++d) calcoloClick(game);
    play();
    EXPECT_EQ(text(giorno), "10");
    EXPECT_EQ(host.pendingCalls, 6);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AutomaticPlay, FromTheLastDayDoesNothing)
{
    set(ScenarioKey::durata, "5");
    for (int d = 0; d < 5; ++d) calcoloClick(game);
    set(Pos_N1, "0");  // an advisor run would order here and set pickers
    set(mag_N1, "b");
    const auto before = allTexts(board());
    // 5 − 5 gives no pass, so not even the advisor runs.
    play();
    EXPECT_EQ(allTexts(board()), before);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.pendingCalls, 0);
}

TEST_F(AutomaticPlay, BeyondTheEndDoesNothing)
{
    set(giorno, "7");
    set(ScenarioKey::durata, "5");
    const auto before = allTexts(board());
    // 5 − 7 = −2 counts as no pass.
    play();
    EXPECT_EQ(allTexts(board()), before);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AutomaticPlay, AClickOnTheNextDayButtonDuringTheLoopMakesTheLastPassShowTheEnd)
{
    host.onPendingMessages = [&](int call) {
        // Pass 1 ends on day 1 and the click plays day 2, so the run is over after pass 199 and
        // pass 200 shows the end.
        if (call == 1) calcoloClick(game);
    };
    play();
    EXPECT_EQ(text(giorno), "200");
    EXPECT_EQ(host.pendingCalls, 200);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
}

TEST_F(AutomaticPlay, TheLastPassAfterAClickWritesNoShopOrder)
{
    set(ScenarioKey::durata, "3");
    host.onPendingMessages = [&](int call) {
        if (call == 1) calcoloClick(game);
        if (call == 2) set(Pos_N3, "0");  // due, but the run is over on the last pass
    };
    // Pass 1, the click and pass 2 play the three days, so the stock set at call 2 meets pass 3
    // after the end of the run.
    play();
    EXPECT_EQ(text(giorno), "3");
    EXPECT_EQ(text(ordine_N3), "0");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
}

TEST_F(AutomaticPlay, TheCountIsFixedWhenItStarts)
{
    set(ScenarioKey::durata, "10");
    host.onPendingMessages = [&](int call) {
        // Passes 1 to 5 reach the new end and the other 5 of the 10 each show the message.
        if (call == 1) set(ScenarioKey::durata, "5");
    };
    play();
    EXPECT_EQ(text(giorno), "5");
    EXPECT_EQ(host.pendingCalls, 10);
    EXPECT_EQ(host.messages, std::vector<std::string>(5, "Simulazione Terminata"));
}

TEST_F(AutomaticPlay, AutomaticPlayStartedAgainInsideTheLoopPlaysToTheEndThenTheRestShowsTheEnd)
{
    set(ScenarioKey::durata, "10");
    bool started = false;
    host.onPendingMessages = [&](int) {
        // Keeps the inner loop, which calls this hook too, from starting a third. The inner count
        // is 10 − 1 = 9 and ends the run; the 9 passes left to the outer loop each show the
        // message.
        if (!started) {
            started = true;
            AutomaticoClick(game);
        }
    };
    play();
    EXPECT_EQ(text(giorno), "10");
    EXPECT_EQ(host.messages, std::vector<std::string>(9, "Simulazione Terminata"));
}

TEST_F(AutomaticPlay, ANewGameInsideTheLoopIsPlayedOnByTheRemainingCount)
{
    set(ScenarioKey::durata, "10");
    host.onPendingMessages = [&](int call) {
        // Day 1 is dropped and the 9 passes left play from day 0, one short of the end.
        if (call == 1) newGame(game);
    };
    play();
    EXPECT_EQ(text(giorno), "9");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AutomaticPlay, AnErrorInADayEndsTheLoopThere)
{
    set(ScenarioKey::durata, "10");
    host.onPendingMessages = [&](int call) {
        // Read in pass 3, after giorno has gone to 3 but before a third call to the host.
        if (call == 2) set(ordine_Mb, "zz");
    };
    EXPECT_EQ(errorOf([&] { play(); }), "''zz'' is not a valid integer value");
    EXPECT_EQ(text(giorno), "3");
    EXPECT_EQ(host.pendingCalls, 2);
}

struct StartFailure {
    const char* name;
    std::string giornoText, durataText, message;
};

class AutomaticPlayStart : public AutomaticPlay, public ::testing::WithParamInterface<StartFailure> {};

// The count is worked out before the first pass, so a start that fails leaves the board as it was.
// Both texts must be whole numbers, and 2147483640 − (−10) = 2147483650 is past 2147483647, the
// largest 32-bit value.
TEST_P(AutomaticPlayStart, FailsBeforeAnyDayIsPlayed)
{
    set(giorno, GetParam().giornoText);
    set(ScenarioKey::durata, GetParam().durataText);
    const auto before = allTexts(board());
    EXPECT_EQ(errorOf([&] { play(); }), GetParam().message);
    EXPECT_EQ(allTexts(board()), before);
    EXPECT_EQ(host.pendingCalls, 0);
    EXPECT_EQ(host.daysPlayed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AutomaticPlay, AutomaticPlayStart,
    ::testing::Values(StartFailure{"FractionalGiorno", "0,5", "200", "''0,5'' is not a valid integer value"},
                      StartFailure{"BadDurata", "0", "200 ", "''200 '' is not a valid integer value"},
                      StartFailure{"CountOverflow", "-2147483648", "2147483647", "Integer overflow"},
                      StartFailure{"CountOverflowSmaller", "-10", "2147483640", "Integer overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velisca
