// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of short random runs, each day with random orders and pickers or the advisor's;
// after every day step the board must keep the chain's invariants.
#include <gtest/gtest.h>

#include <random>

#include "advice/advisor.hpp"
#include "board_invariants.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/nodes.hpp"
#include "random_runs.hpp"

namespace velisca::test {
namespace {

// This also sets the floor for the days played at the end of the test: 2500 runs must give more
// than 25000 days.
constexpr int runs = 2500;

// The day's demand of every shop, as the demand kind gives it.
::testing::AssertionResult demandAsItsKindSays(const Scenario& scenario, const Board& before, const Board& after)
{
    const std::string& kind = scenario.text(ScenarioKey::TipoVendite);
    const std::int32_t most = scenario.whole(ScenarioKey::venditemax);
    for (const ShopValues& shop : shops) {
        const std::int32_t demand = after.whole(shop.Ven);
        // A negative venditemax counts as 0, so -5 with "fisse" demands 0 and with "variabili"
        // allows only 0. The comparison is case-sensitive: "Fisse" takes the last branch, where
        // each shop's demand must keep the text it had before the step.
        const bool right = kind == "fisse"       ? demand == (most < 0 ? 0 : most)
                           : kind == "variabili" ? demand >= 0 && demand <= std::max(most, 0)
                                                 : after.text(shop.Ven) == before.text(shop.Ven);
        if (!right)
            return ::testing::AssertionFailure() << after.name(shop.Ven) << " is " << after.text(shop.Ven) << " with "
                                                 << kind << " and venditemax " << most;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult boardUnchanged(const Board& before, const Board& after)
{
    // Going through every key by index, and by text, leaves no field out and notices a value that
    // was merely rewritten in another form.
    for (std::size_t i = 0; i < Board::size; ++i)
        if (before.text(Board::key(i)) != after.text(Board::key(i)))
            return ::testing::AssertionFailure() << before.name(Board::key(i)) << " changed from "
                                                 << before.text(Board::key(i)) << " to " << after.text(Board::key(i));
    return ::testing::AssertionSuccess();
}

TEST(DayStepInvariants, HoldAfterEveryDayOfRandomRuns)
{
    std::mt19937 rng(20261220);
    demandGenerator::seed(6);
    int daysPlayed = 0;
    int piecesLost = 0;
    // A failed ASSERT returns from this lambda only, which is why it returns nothing and why the
    // checks sit directly in it.
    const auto playDay = [&](RandomRun& run, std::int32_t day) {
        Game& game = run.game;
        if (uniform(rng, 0, 2) == 0)
            suggerimentoClick(game);
        else
            randomOrders(rng, game.board);
        // Taken after the orders and before the step, this copy serves the ledger, the counters
        // check and the demand check alike.
        const Board before = game.board;
        try {
            calcoloClick(game);
        } catch (const GameError& error) {
            // A GameError becomes a test failure that carries its text, and the day is neither
            // booked nor counted.
            FAIL() << "the day step stopped: " << error.what();
        }
        // The ledger must book the step before piecesConserved runs, or it would lack this day's
        // deliveries and losses.
        run.ledger.bookStep(before);
        ASSERT_EQ(game.board.whole(BoardKey::giorno), day);
        ASSERT_TRUE(stocksNotNegative(game.board));
        ASSERT_TRUE(totalsAreSums(game.board));
        ASSERT_TRUE(countersDidNotFall(before, game.board));
        ASSERT_TRUE(piecesConserved(game.board, run.ledger));
        ASSERT_TRUE(demandAsItsKindSays(game.scenario, before, game.board));
        // Reached only when every check above held, so the count covers fully checked days.
        ++daysPlayed;
    };
    const auto endRun = [&](RandomRun& run, int number) {
        // Once the run is over a press only reports it.
        const Board last = run.game.board;
        calcoloClick(run.game);
        // The list must hold exactly this one entry, so a second message fails as well.
        ASSERT_EQ(run.host.messages, std::vector<std::string>{"Simulazione Terminata"}) << "run " << number;
        ASSERT_TRUE(boardUnchanged(last, run.game.board)) << "run " << number;
        piecesLost += static_cast<int>(run.ledger.lost());
    };
    // The generator is shared with both lambdas by reference, so the draws for starting a run and
    // for its days come from one sequence.
    playRandomRuns(rng, runs, playDay, endRun);
    // The random runs must reach the cases the invariants are about.
    EXPECT_GT(daysPlayed, runs * 10);
    // Without a replaced shipment somewhere, the lost term in piecesConserved would have stayed 0
    // throughout and gone untested.
    EXPECT_GT(piecesLost, 0);
}

}  // namespace
}  // namespace velisca::test
