// SPDX-License-Identifier: GPL-3.0-or-later
// The day step and automatic play, model only.
#include <benchmark/benchmark.h>

#include <chrono>

#include "advice/automatic_play.hpp"
#include "bench_host.hpp"
#include "default_runs.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"

namespace velisca::bench {
namespace {

// Times one day step from the same board each time: the board is put back untimed.
void dayStepWithOrdersInFlight(benchmark::State& state, std::string_view demandKind)
{
    BenchHost host;
    Game game(host);
    const Board inFlight = boardWithOrdersInFlight(game, demandKind);
    for (auto _ : state) {
        game.board = inFlight;
        const auto start = std::chrono::steady_clock::now();
        calcoloClick(game);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    benchmark::DoNotOptimize(game.board.text(BoardKey::Profitto).data());
}

void BM_DayStep_Fisse(benchmark::State& state) { dayStepWithOrdersInFlight(state, "fisse"); }
void BM_DayStep_Variabili(benchmark::State& state) { dayStepWithOrdersInFlight(state, "variabili"); }
BENCHMARK(BM_DayStep_Fisse)->UseManualTime()->Unit(benchmark::kNanosecond);
// "casuali" reseeds the generator every day, from the clock or from a replayed record.
void BM_DayStep_Casuali(benchmark::State& state) { dayStepWithOrdersInFlight(state, "casuali"); }
BENCHMARK(BM_DayStep_Variabili)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DayStep_Casuali)->UseManualTime()->Unit(benchmark::kNanosecond);

// Automatic play of a whole run from day 0, advisor and day step every day.
void automaticRun(benchmark::State& state, std::string_view durata)
{
    BenchHost host;
    Game game(host);
    game.scenario.setText(ScenarioKey::durata, durata);
    startDefaultRun(game);
    const Board dayZero = game.board;
    for (auto _ : state) {
        game.board = dayZero;
        const auto start = std::chrono::steady_clock::now();
        AutomaticoClick(game);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.counters["days"] = game.board.whole(BoardKey::giorno);
}

void BM_AutomaticPlay_200Days(benchmark::State& state) { automaticRun(state, "200"); }
void BM_AutomaticPlay_100000Days(benchmark::State& state) { automaticRun(state, "100000"); }
BENCHMARK(BM_AutomaticPlay_200Days)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutomaticPlay_100000Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velisca::bench
