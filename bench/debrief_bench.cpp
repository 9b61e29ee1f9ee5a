// SPDX-License-Identifier: GPL-3.0-or-later
// The run's windows on a long run, on the offscreen screen: a 100,000-day book opened in
// "Andamento" (charts built from the book and drawn once) and in "Registro" (table and summary
// shown, then sorted by a column), and the report of that run written as PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <memory>

#include "advice/automatic_play.hpp"
#include "advice/twin_run.hpp"
#include "bench_host.hpp"
#include "default_runs.hpp"
#include "model/scenario.hpp"
#include "offscreen_game.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/app/fonts.hpp"
#include "ui/debrief/run_report.hpp"

namespace velisca::bench {
namespace {

constexpr int longRun = 100'000;

// The default scenario played for 100,000 days by automatic play, with its twin: built once.
const Game& longGame()
{
    static BenchHost host;
    static std::unique_ptr<Game> game = [] {
        auto g = std::make_unique<Game>(host);
        g->scenario.setText(ScenarioKey::durata, std::to_string(longRun));
        startDefaultRun(*g);
        AutomaticoClick(*g);
        return g;
    }();
    return *game;
}

CountedBoxes boxes;

// Until the window is on screen and drawn.
void showDrawn(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window was not shown");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void BM_Debrief_OpenCharts_100000Days(benchmark::State& state)
{
    const Game& game = longGame();
    if (game.book.size() != std::size_t(longRun)) state.SkipWithError("the run did not reach its last day");
    QWidget board;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* window = new ui::ChartWindow(boxes, board);
        window->follow(game.book, &game.twin->book());
        showDrawn(*window);
        state.SetIterationTime(secondsSince(start));
        delete window;
    }
    state.counters["days"] = longRun;
}
BENCHMARK(BM_Debrief_OpenCharts_100000Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Debrief_OpenTable_100000Days(benchmark::State& state)
{
    const Game& game = longGame();
    QWidget board;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* window = new ui::DayLogWindow(boxes, board);
        window->follow(game.book, &game.twin->book());
        showDrawn(*window);
        state.SetIterationTime(secondsSince(start));
        delete window;
    }
}
BENCHMARK(BM_Debrief_OpenTable_100000Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on the header of Pos_N1: the whole column read from the book and the days ordered.
void BM_Debrief_SortTable_100000Days(benchmark::State& state)
{
    const Game& game = longGame();
    QWidget board;
    ui::DayLogWindow window(boxes, board);
    window.follow(game.book, &game.twin->book());
    showDrawn(window);
    bool descending = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.table().sortByColumn(int(BoardKey::Pos_N1), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCoreApplication::processEvents();
        state.SetIterationTime(secondsSince(start));
        descending = !descending;
    }
}
BENCHMARK(BM_Debrief_SortTable_100000Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Debrief_Report_100000Days(benchmark::State& state)
{
    const Game& game = longGame();
    const QString path = QDir::temp().filePath(QStringLiteral("velisca-bench-report.pdf"));
    for (auto _ : state)
        if (ui::writeReport(path, game)) state.SkipWithError("the report was not written");
    QFile::remove(path);
}
BENCHMARK(BM_Debrief_Report_100000Days)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velisca::bench
