// SPDX-License-Identifier: GPL-3.0-or-later
// Random runs, each day with random orders and pickers or the advisor's: the day book must hold
// the board of every day and count the same pieces lost on the road as the test's own ledger.
#include <gtest/gtest.h>

#include <random>

#include "advice/advisor.hpp"
#include "board_invariants.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "piece_ledger.hpp"
#include "quiet_host.hpp"
#include "random_scenario.hpp"

namespace velisca::test {
namespace {

constexpr int runs = 600;

// The texts come in key index order, so two lists can be compared place by place. Comparing text
// also catches a value that is equal but written differently.
std::vector<std::string> texts(const Board& board)
{
    std::vector<std::string> all;
    for (std::size_t i = 0; i < Board::size; ++i) all.push_back(board.text(Board::key(i)));
    return all;
}

TEST(DayBookInvariants, TheBookHoldsEveryDayOfRandomRuns)
{
    // Both generators get fixed seeds once, before the first run, so a failure can be repeated.
    // Adding or removing a draw changes the runs that follow it.
    std::mt19937 rng(20261221);
    demandGenerator::seed(8);
    std::int64_t piecesLost = 0;
    for (int run = 0; run < runs; ++run) {
        QuietHost host;
        Game game(host);
        startRandomRun(rng, game);
        // The ledger takes its starting point from the board, so it is built after the random
        // start and before the first day.
        PieceLedger ledger(game.board);
        std::vector<std::vector<std::string>> boards;
        const std::int32_t durata = game.scenario.whole(ScenarioKey::durata);
        for (std::int32_t day = 1; day <= durata; ++day) {
            SCOPED_TRACE(::testing::Message() << "run " << run << ", day " << day);
            // The bounds are inclusive, so about one day in three takes the advisor's orders.
            if (uniform(rng, 0, 2) == 0)
                suggerimentoClick(game);
            else
                randomOrders(rng, game.board);
            // The copy is taken once the orders are in place and before the step, because the step
            // clears the boxes it dispatches and the ledger needs to see them.
            const Board before = game.board;
            ASSERT_NO_THROW(calcoloClick(game));
            ledger.bookStep(before);
            boards.push_back(texts(game.board));
            const DayRow last = game.book.lastRow();
            ASSERT_EQ(std::vector<std::string>(last.board.begin(), last.board.end()), boards.back());
            const DayFacts& today = game.day;
            // Each shop's demand splits into these two parts without remainder: with a Ven of 10,
            // a venduti of 7 needs a persi of 3.
            for (std::size_t k = 0; k < 4; ++k)
                ASSERT_EQ(today.venduti[k] + today.persi[k], game.board.whole(shops[k].Ven)) << "shop " << k + 1;
        }
        std::int64_t lostOnRoad = 0;
        for (std::int64_t pieces : game.book.totals().lostOnRoad) lostOnRoad += pieces;
        ASSERT_EQ(lostOnRoad, ledger.lost()) << "run " << run;
        piecesLost += lostOnRoad;
        DayBook::Reader reader = game.book.reader();
        DayRow row;
        // Each row was already checked on its own day. Reading them all again from the first shows
        // that later days did not disturb earlier rows.
        for (std::size_t d = 0; d < boards.size(); ++d) {
            ASSERT_TRUE(reader.next(row));
            ASSERT_EQ(std::vector<std::string>(row.board.begin(), row.board.end()), boards[d]) << "run " << run;
        }
        // The twin followed every day and never shows anything.
        ASSERT_EQ(game.twin->book().daysRecorded(), durata) << "run " << run;
        ASSERT_TRUE(host.messages.empty());
    }
    // If no run lost a piece, the comparison with the ledger would only ever have been 0 against
    // 0.
    EXPECT_GT(piecesLost, 0);
}

}  // namespace
}  // namespace velisca::test
