// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "model/game.hpp"
#include "piece_ledger.hpp"
#include "quiet_host.hpp"
#include "random_scenario.hpp"

namespace velisca::test {

// One random run, started as the player would (a random scenario confirmed, then changed
// live), with the test's ledger of its pieces from the confirmation on.
struct RandomRun {
    explicit RandomRun(std::mt19937& rng) : ledger(started(rng, game)), durata(game.scenario.whole(ScenarioKey::durata))
    {
    }

    QuietHost host;
    Game game{host};
    PieceLedger ledger;
    std::int32_t durata;

private:
    static const Board& started(std::mt19937& rng, Game& game)
    {
        startRandomRun(rng, game);
        return game.board;
    }
};

// Plays `runs` random runs one after the other: playDay(run, day) plays each day from 1 to the
// run's durata (it may press more than once and move day on by the presses it made beyond the
// first), then endRun(run, number) checks the run's end. Every day's failures name the run and
// the day; the first fatal failure stops the runs, as it would stop a test.
template <typename PlayDay, typename EndRun>
void playRandomRuns(std::mt19937& rng, int runs, PlayDay&& playDay, EndRun&& endRun)
{
    for (int number = 0; number < runs; ++number) {
        RandomRun run(rng);
        for (std::int32_t day = 1; day <= run.durata; ++day) {
            SCOPED_TRACE(::testing::Message() << "run " << number << ", day " << day);
            playDay(run, day);
            if (::testing::Test::HasFatalFailure()) return;
        }
        endRun(run, number);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace velisca::test
