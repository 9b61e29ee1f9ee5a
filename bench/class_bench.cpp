// SPDX-License-Identifier: GPL-3.0-or-later
// The class table of 40 recorded games of 365 days: replayed side by side on every core and
// ranked, against the same games replayed one after another on one thread, and with the best
// plans.
#include <benchmark/benchmark.h>

#include <sstream>
#include <unistd.h>

#include "class_games.hpp"
#include "record/class_replay.hpp"
#include "record/class_table.hpp"

namespace velisca::bench {
namespace {

const std::vector<std::string>& classOf40Games()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velisca-class-bench-" + std::to_string(::getpid()));
    static const std::vector<std::string> files = writeClassGames(folder, 40, 365);
    static const struct Cleanup {
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup;
    return files;
}

void BM_ClassTable_40Games365Days(benchmark::State& state)
{
    const std::vector<std::string>& files = classOf40Games();
    for (auto _ : state) {
        std::ostringstream out;
        record::writeClassTable(out, files, CsvForm::game, false, false);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ClassTable_40Games365Days)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same with the best possible plan of every distinct demand (the class's lesson, and each
// game with its own "variabili" demand).
void BM_ClassTable_40Games365Days_BestPlans(benchmark::State& state)
{
    const std::vector<std::string>& files = classOf40Games();
    for (auto _ : state) {
        std::ostringstream out;
        record::writeClassTable(out, files, CsvForm::game, false, true);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ClassTable_40Games365Days_BestPlans)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClassTable_40Games365Days_OneThread(benchmark::State& state)
{
    const std::vector<std::string>& files = classOf40Games();
    for (auto _ : state) {
        std::vector<record::GameFacts> games;
        for (const std::string& file : files) games.push_back(record::replayGameFile(file));
        std::ostringstream out;
        record::writeClassTable(out, games, record::rankClass(games), CsvForm::game, false, false);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ClassTable_40Games365Days_OneThread)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velisca::bench
