// SPDX-License-Identifier: GPL-3.0-or-later
// What the record of a game adds to a press: the texts compared before it, the press written
// after it. A press made through the record against the same press alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_host.hpp"
#include "record/game_record.hpp"
#include "default_runs.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"

namespace velisca::bench {
namespace {

void stepPress(benchmark::State& state, bool recorded)
{
    BenchHost host;
    Game game(host);
    // The press alone: the day book and the twin are measured on their own.
    const Board inFlight = boardWithOrdersInFlight(game);
    record::GameRecord record(1, "bench");
    for (auto _ : state) {
        game.board = inFlight;
        game.board.setText(BoardKey::ordine_N1, "7");  // the player typed an order
        const auto start = std::chrono::steady_clock::now();
        if (recorded) record.beforePress(game, record::ScriptLine::Kind::step);
        calcoloClick(game);
        if (recorded) record.afterPress(game, false);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (recorded) benchmark::DoNotOptimize(record.takeAdded().data());
    }
}

void BM_StepPress(benchmark::State& state) { stepPress(state, false); }
void BM_StepPress_Recorded(benchmark::State& state) { stepPress(state, true); }
BENCHMARK(BM_StepPress)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StepPress_Recorded)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velisca::bench
