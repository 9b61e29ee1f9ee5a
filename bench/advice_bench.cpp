// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation with its ten hints, and one run of the advisor.
#include <benchmark/benchmark.h>

#include "advice/advisor.hpp"
#include "advice/confirmation.hpp"
#include "bench_host.hpp"
#include "default_runs.hpp"
#include "model/day_step.hpp"

namespace velisca::bench {
namespace {

void BM_Confirmation(benchmark::State& state)
{
    BenchHost host;
    Game game(host);
    for (auto _ : state) confermaClick(game);
    benchmark::DoNotOptimize(game.board.text(BoardKey::Qm_N4_Mb).data());
}
BENCHMARK(BM_Confirmation)->Unit(benchmark::kNanosecond);

// Day 3 of the default run: every shop is at its reorder point, so the advisor reads every
// condition of the shops and writes their orders; the warehouses are not due yet.
void BM_Advisor(benchmark::State& state)
{
    BenchHost host;
    Game game(host);
    startDefaultRun(game);
    for (int day = 0; day < 3; ++day) calcoloClick(game);
    for (auto _ : state) suggerimentoClick(game);
    benchmark::DoNotOptimize(game.board.text(BoardKey::ordine_N1).data());
}
BENCHMARK(BM_Advisor)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velisca::bench
