// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on the offscreen screen: one "Giorno successivo" click until the board is
// repainted, and automatic play of the default 200-day run, which repaints the board every day.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <exception>
#include <valgrind/callgrind.h>
#include <optional>

#include "offscreen_game.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/debrief.hpp"
#include "ui/app/fonts.hpp"

namespace velisca::bench {
namespace {

QString shownText(QWidget& window, const char* name) { return control(window, name).property("text").toString(); }

// Lets the events run until the board's day label, and with it the board, has been repainted.
void processUntilRepainted(const PaintCounter& dayPaints, int before)
{
    while (dayPaints.count() == before) QCoreApplication::processEvents();
}

// A run long enough never to end while the benchmark clicks. Every day the advisor first writes
// its orders, untimed, so that shipments are always travelling as in real play; then one timed
// click plays the day and the events run until the board is repainted.
void BM_Window_NextDayClick(benchmark::State& state)
{
    CountedBoxes boxes;
    auto board = openEndlessGame(boxes);
    RepaintCounter repaints(*board);
    PaintCounter dayPaints(*board, control(*board, "giorno"));
    QWidget& calcolo = control(*board, "calcolo");
    QCoreApplication::processEvents();
    const int firstDay = shownText(*board, "giorno").toInt();
    int paintedRepaints = 0;
    for (auto _ : state) {
        typeKey(calcolo, 'S');
        // The advisor's orders are repainted before the click, untimed: longer than Qt waits
        // before it sends a window the update request of a repaint.
        QTest::qWait(20);
        const int before = repaints.count();
        const int dayPaintsBefore = dayPaints.count();
        const auto start = std::chrono::steady_clock::now();
        click(calcolo);
        processUntilRepainted(dayPaints, dayPaintsBefore);
        state.SetIterationTime(secondsSince(start));
        paintedRepaints += repaints.count() - before;
    }
    const int days = shownText(*board, "giorno").toInt() - firstDay;
    if (days != int(state.iterations()) || boxes.count != 0) state.SkipWithError("a click did not play its day");
    state.counters["repaints"] = benchmark::Counter(paintedRepaints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Window_NextDayClick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The default scenario confirmed in tutor mode, then automatic play by its key on the
// "Giorno successivo" button, as a player starts it; timed until the board shows the last day.
// Each run has new windows, built untimed.
void automaticPlay(benchmark::State& state, int days, bool withCharts)
{
    int repaintsPerRun = 0;
    int chartRepaintsPerRun = 0;
    int catchUpsPerRun = 0;
    double chartWorkMs = 0;  // the charts' catching up and drawing during the timed runs
    for (auto _ : state) {
        state.PauseTiming();
        CountedBoxes boxes;
        auto board = openGame(boxes);
        type(control(board->Dati(), "durata"), QString::number(days));
        confirmInTutorMode(*board);
        QWidget* charts = withCharts ? &board->debrief().openCharts() : nullptr;
        // The window stands drawn beside the board when the play starts.
        if (charts && !QTest::qWaitForWindowExposed(charts)) state.SkipWithError("the chart window was not shown");
        QTest::qWait(50);
        QCoreApplication::processEvents();
        RepaintCounter repaints(*board);
        std::optional<RepaintCounter> chartRepaints;
        if (charts) chartRepaints.emplace(*charts);
        auto* chartWindow = static_cast<ui::ChartWindow*>(charts);
        int catchUps = 0;
        qint64 catchUpNs = 0;
        QObject::connect(&board->debrief(), &ui::Debrief::caughtUp, [&](qint64 ns) {
            ++catchUps;
            catchUpNs += ns;
        });
        const qint64 paintedBefore = chartWindow ? chartWindow->paintNanoseconds() : 0;
        QWidget& calcolo = control(*board, "calcolo");
        const auto start = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        typeKey(calcolo, 'A');
        QCoreApplication::processEvents();
        CALLGRIND_TOGGLE_COLLECT;
        state.SetIterationTime(secondsSince(start));
        repaintsPerRun = repaints.count();
        chartRepaintsPerRun = chartRepaints ? chartRepaints->count() : 0;
        catchUpsPerRun = catchUps;
        if (chartWindow) chartWorkMs += double(chartWindow->paintNanoseconds() - paintedBefore + catchUpNs) / 1e6;
        if (shownText(*board, "giorno") != QString::number(days))
            state.SkipWithError("the run did not reach its last day");
        board.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["days"] = days;
    state.counters["repaints"] = repaintsPerRun;
    if (withCharts) {
        state.counters["chart_repaints"] = chartRepaintsPerRun;
        state.counters["catch_ups"] = catchUpsPerRun;
        state.counters["chart_ms"] = benchmark::Counter(chartWorkMs, benchmark::Counter::kAvgIterations);
    }
}
void BM_Window_AutomaticPlay_200Days(benchmark::State& state) { automaticPlay(state, 200, false); }
BENCHMARK(BM_Window_AutomaticPlay_200Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with "Andamento" open beside the board, following every day of the run.
void BM_Window_AutomaticPlay_200Days_ChartsOpen(benchmark::State& state) { automaticPlay(state, 200, true); }
BENCHMARK(BM_Window_AutomaticPlay_200Days_ChartsOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A run ten times as long, during which the open charts catch up several times.
void BM_Window_AutomaticPlay_2000Days(benchmark::State& state) { automaticPlay(state, 2000, false); }
BENCHMARK(BM_Window_AutomaticPlay_2000Days)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_Window_AutomaticPlay_2000Days_ChartsOpen(benchmark::State& state) { automaticPlay(state, 2000, true); }
BENCHMARK(BM_Window_AutomaticPlay_2000Days_ChartsOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velisca::bench
