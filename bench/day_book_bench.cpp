// SPDX-License-Identifier: GPL-3.0-or-later
// The day book and the advisor's twin on consecutive days of a long automatic run: the day
// step alone, with the book, with the book and the twin, and the twin's own day; and the
// memory the book takes a day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "advice/advisor.hpp"
#include "advice/automatic_play.hpp"
#include "advice/confirmation.hpp"
#include "bench_host.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"

namespace velisca::bench {
namespace {

enum class Observers { none, book, bookAndTwin, twinOnly };

// A run of a million days; every 100,000 days it is confirmed again, untimed, so that the book
// never reaches its limit and the chain goes on as automatic play leaves it.
class LongRun {
public:
    LongRun(Observers observers, std::string_view demandKind) : observers_(observers), game_(host_)
    {
        game_.scenario.setText(ScenarioKey::durata, "1000000");
        game_.scenario.setText(ScenarioKey::TipoVendite, demandKind);
        demandGenerator::seed(1);
        restart();
    }

    // One day as automatic play plays it; only the part under measure is timed.
    double timedDay()
    {
        if (++days_ % 100000 == 0) restart();
        suggerimentoClick(game_);
        const auto start = std::chrono::steady_clock::now();
        calcoloClick(game_);
        auto stop = std::chrono::steady_clock::now();
        if (observers_ == Observers::twinOnly) {
            const auto twinStart = std::chrono::steady_clock::now();
            twin_->followDay(game_.day);
            stop = std::chrono::steady_clock::now();
            return std::chrono::duration<double>(stop - twinStart).count();
        }
        return std::chrono::duration<double>(stop - start).count();
    }

private:
    void restart()
    {
        if (observers_ == Observers::twinOnly && twin_) game_.twin = std::move(twin_);
        confermaClick(game_);
        if (observers_ == Observers::none || observers_ == Observers::twinOnly) game_.book.stopRecording();
        if (observers_ == Observers::twinOnly) twin_ = std::move(game_.twin);
        if (observers_ != Observers::bookAndTwin) game_.twin.reset();
    }

    Observers observers_;
    BenchHost host_;
    Game game_;
    std::unique_ptr<DayFollower> twin_;
    long days_ = 0;
};

void consecutiveDays(benchmark::State& state, Observers observers, std::string_view demandKind)
{
    LongRun run(observers, demandKind);
    for (auto _ : state) state.SetIterationTime(run.timedDay());
}

void BM_DayStep_Alone(benchmark::State& s) { consecutiveDays(s, Observers::none, "fisse"); }
void BM_DayStep_WithBook(benchmark::State& s) { consecutiveDays(s, Observers::book, "fisse"); }
void BM_DayStep_WithBookAndTwin(benchmark::State& s) { consecutiveDays(s, Observers::bookAndTwin, "fisse"); }
void BM_TwinDay(benchmark::State& s) { consecutiveDays(s, Observers::twinOnly, "fisse"); }
void BM_DayStep_Alone_Variabili(benchmark::State& s) { consecutiveDays(s, Observers::none, "variabili"); }
void BM_DayStep_WithBook_Variabili(benchmark::State& s) { consecutiveDays(s, Observers::book, "variabili"); }
BENCHMARK(BM_DayStep_Alone)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DayStep_WithBook)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DayStep_WithBookAndTwin)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TwinDay)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DayStep_Alone_Variabili)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DayStep_WithBook_Variabili)->UseManualTime()->Unit(benchmark::kNanosecond);

// The memory the player's book takes a day, after automatic play of 100,000 days.
void bytesPerDay(benchmark::State& state, std::string_view demandKind)
{
    BenchHost host;
    Game game(host);
    game.scenario.setText(ScenarioKey::durata, "100000");
    game.scenario.setText(ScenarioKey::TipoVendite, demandKind);
    demandGenerator::seed(1);
    for (auto _ : state) {
        confermaClick(game);
        AutomaticoClick(game);
    }
    state.counters["bytes_per_day"] =
        static_cast<double>(game.book.bytesInMemory()) / static_cast<double>(game.book.size());
    state.counters["days"] = static_cast<double>(game.book.size());
}
void BM_DayBook_BytesPerDay(benchmark::State& s) { bytesPerDay(s, "fisse"); }
void BM_DayBook_BytesPerDay_Variabili(benchmark::State& s) { bytesPerDay(s, "variabili"); }
BENCHMARK(BM_DayBook_BytesPerDay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DayBook_BytesPerDay_Variabili)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velisca::bench
