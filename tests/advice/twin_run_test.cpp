// SPDX-License-Identifier: GPL-3.0-or-later
// The advisor's twin: the same live scenario played by the advisor beside the player's run, on
// the player's demand, quietly and without touching the player's game.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advice/automatic_play.hpp"
#include "advice/twin_run.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/new_game.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::allTexts;
using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

struct TwinRunTest : GameFixture {
    const DayBook& twinBook() { return game.twin->book(); }
    const Board& twinBoard() { return game.twin->board(); }
};

TEST_F(TwinRunTest, IsTheAdvisorPlayingTheSameScenarioFromTheConfirmation)
{
    EXPECT_EQ(game.twin, nullptr);
    set(ScenarioKey::durata, "120");
    set(ScenarioKey::ScortaSicurezza, "10");
    confirmDefault();
    ASSERT_NE(game.twin, nullptr);
    const DayFollower* first = game.twin.get();
    for (int d = 0; d < 120; ++d) calcoloClick(game);  // the player orders nothing
    EXPECT_EQ(twinBook().size(), 120u);
    EXPECT_EQ(twinBoard().text(giorno), "120");

    // The same scenario confirmed and played by automatic play on a game of its own.
    testing::RecordingHost otherHost;
    Game other(otherHost);
    other.scenario = game.scenario;
    confermaClick(other);
    AutomaticoClick(other);
    EXPECT_EQ(allTexts(twinBoard()), allTexts(other.board));
    EXPECT_NE(twinBoard().text(Profitto), text(Profitto));
    // The player's game saw nothing of it: no message, and the vehicles placed once a day.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.placements.size(), 120u * 6);

    // A new confirmation restarts the same twin in place.
    confirmDefault();
    EXPECT_EQ(game.twin.get(), first);
    EXPECT_EQ(twinBook().size(), 0u);
    EXPECT_EQ(twinBoard().text(giorno), "0");
}

TEST_F(TwinRunTest, MeetsThePlayersDrawnDemandAndNeverDrawsItself)
{
    set(ScenarioKey::TipoVendite, "variabili");
    set(ScenarioKey::durata, "60");
    confirmDefault();
    // The draws the player's days alone make, straight from the generator.
    demandGenerator::seed(42);
    std::vector<std::string> draws;
    for (int i = 0; i < 60 * 4; ++i) draws.push_back(std::to_string(demandGenerator::drawUpTo(4)));
    demandGenerator::seed(42);
    for (std::size_t d = 0; d < 60; ++d) {
        calcoloClick(game);
        const std::array<BoardKey, 4> demands = {Ven_N1, Ven_N2, Ven_N3, Ven_N4};
        for (std::size_t k = 0; k < 4; ++k) {
            ASSERT_EQ(text(demands[k]), draws[d * 4 + k]) << "day " << d + 1;
            ASSERT_EQ(twinBoard().text(demands[k]), draws[d * 4 + k]) << "day " << d + 1;
        }
    }
}

TEST_F(TwinRunTest, OnAPlayersDayStoppedBeforeItsDemandTheTwinMeetsNoDemand)
{
    set(ScenarioKey::TipoVendite, "casuali");
    confirmDefault();
    set(ScenarioKey::venditemax, "0");  // nothing drawn the first day
    calcoloClick(game);
    set(ScenarioKey::venditemax, "4");
    set(ordine_N1, "xyz");
    EXPECT_EQ(errorOf([&] { calcoloClick(game); }), "''xyz'' is not a valid integer value");
    ASSERT_EQ(twinBook().size(), 2u);
    const DayRow twinDay = twinBook().row(1);
    EXPECT_EQ(twinDay.messaggio, "");
    for (BoardKey Ven : {Ven_N1, Ven_N2, Ven_N3, Ven_N4}) EXPECT_EQ(twinDay.text(Ven), "0");
    EXPECT_EQ(twinDay.text(giorno), "2");
}

TEST_F(TwinRunTest, ReadsTheLiveScenarioAndKeepsItsOwnErrorsInItsBook)
{
    set(ScenarioKey::durata, "5");
    confirmDefault();
    calcoloClick(game);
    set(ScenarioKey::venditemax, "2");  // changed mid-run: both runs meet the new demand
    calcoloClick(game);
    EXPECT_EQ(twinBoard().text(Ven_N3), "2");
    set(ScenarioKey::anno, "x");
    EXPECT_EQ(errorOf([&] { calcoloClick(game); }), "''x'' is not a valid integer value");
    ASSERT_EQ(twinBook().size(), 3u);
    EXPECT_EQ(twinBook().row(2).messaggio, "''x'' is not a valid integer value.");
    set(ScenarioKey::anno, "365");
    calcoloClick(game);
    calcoloClick(game);
    calcoloClick(game);  // the end of the run: shown once, for the player
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
    EXPECT_EQ(twinBook().size(), 5u);
}

TEST_F(TwinRunTest, AnAdvisorThatFailsLeavesTheTwinsDayUnplayedAndThePlayersAlone)
{
    confirmDefault();
    set(ScenarioKey::ScortaSicurezza, "diciotto");  // read by the advisor only
    calcoloClick(game);
    calcoloClick(game);
    EXPECT_EQ(game.book.size(), 2u);
    EXPECT_EQ(twinBook().size(), 0u);
    EXPECT_EQ(twinBoard().text(giorno), "0");
    EXPECT_TRUE(host.messages.empty());
    set(ScenarioKey::ScortaSicurezza, "18");
    calcoloClick(game);
    EXPECT_EQ(twinBook().size(), 1u);
}

TEST_F(TwinRunTest, NewGameEmptiesAndStopsTheTwin)
{
    confirmDefault();
    calcoloClick(game);
    newGame(game);
    EXPECT_EQ(twinBook().size(), 0u);
    calcoloClick(game);
    EXPECT_EQ(twinBook().size(), 0u);
    EXPECT_EQ(twinBoard().text(giorno), "1");
}

// A day that an error stopped before its sale met no customer in the player's shops: the twin's
// shops meet none either, whatever the kind of demand, so both runs count the same demand.
struct StoppedDay {
    const char* kind;
    ScenarioKey brokenValue;  // durata stands for the order box of shop 1
    const char* brokenText;
};

class TwinOnAStoppedDay : public TwinRunTest, public ::testing::WithParamInterface<StoppedDay> {};

TEST_P(TwinOnAStoppedDay, MeetsTheDemandThePlayersDayMet)
{
    const StoppedDay& c = GetParam();
    set(ScenarioKey::TipoVendite, c.kind);
    confirmDefault();
    demandGenerator::seed(7);
    for (int d = 0; d < 4; ++d) calcoloClick(game);
    const bool orderBroken = c.brokenValue == ScenarioKey::durata;
    const std::string before = orderBroken ? "0" : game.scenario.text(c.brokenValue);
    const auto put = [&](const std::string& text) {
        if (orderBroken) {
            set(ordine_N1, text);
        } else {
            set(c.brokenValue, text);
        }
    };
    put(c.brokenText);
    EXPECT_NE(errorOf([&] { calcoloClick(game); }), "");
    ASSERT_EQ(twinBook().size(), 5u);
    const DayRow twinDay = twinBook().row(4);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(twinDay.day.venduti[k], 0) << k;
        EXPECT_EQ(twinDay.day.persi[k], 0) << k;
    }
    EXPECT_EQ(game.book.totals().demand, twinBook().totals().demand);
    if (std::string_view(c.kind) == "fisse") {
        EXPECT_EQ(twinBook().totals().demand[0], 16);  // 4 days of 4
    }
    // The next day both meet their customers again.
    put(before);
    calcoloClick(game);
    EXPECT_EQ(game.book.totals().demand, twinBook().totals().demand);
    if (std::string_view(c.kind) == "fisse") {
        EXPECT_EQ(twinBook().totals().demand[0], 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwinOnAStoppedDay,
                         ::testing::Values(StoppedDay{"fisse", ScenarioKey::durata, "x"},        // before the demand
                                           StoppedDay{"variabili", ScenarioKey::anno, "365,5"},  // drawn, not sold
                                           StoppedDay{"casuali", ScenarioKey::durata, "x"},
                                           StoppedDay{"Fisse", ScenarioKey::durata, "x"}));

}  // namespace
}  // namespace velisca
