// SPDX-License-Identifier: GPL-3.0-or-later
// The window's instructions, counted by callgrind: run under
//   valgrind --tool=callgrind --collect-atstart=no velisca-window-instructions
// Automatic play of the default 200-day run repainting the board every day, and single
// "Giorno successivo" clicks until the board is repainted, as the window benchmark plays them.
// Each counted stretch is written out as its own dump, named after what it counts and how many
// times; scripts/bench.sh divides. Outside callgrind the program only plays.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "offscreen_game.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/app/fonts.hpp"

namespace velisca::bench {
namespace {

constexpr int clicks = 50;
// Longer than Qt waits before it sends a window the update request of a repaint.
constexpr int settleMs = 20;

void dump(const std::string& what) { CALLGRIND_DUMP_STATS_AT(what.c_str()); }

int shownDay(QWidget& board) { return control(board, "giorno").property("text").toString().toInt(); }

void automaticPlay()
{
    CountedBoxes boxes;
    auto board = openGame(boxes);
    confirmInTutorMode(*board);
    QCoreApplication::processEvents();
    QWidget& calcolo = control(*board, "calcolo");
    CALLGRIND_TOGGLE_COLLECT;
    typeKey(calcolo, 'A');
    QCoreApplication::processEvents();
    CALLGRIND_TOGGLE_COLLECT;
    if (shownDay(*board) != 200 || boxes.count != 0) throw std::runtime_error("the run did not reach day 200");
    dump("window automatic play, a day: 200");
}

// Every day the advisor first writes its orders, not counted, so that shipments travel as in
// real play; then the click plays the day and the events run until the board is repainted.
void nextDayClicks()
{
    CountedBoxes boxes;
    auto board = openEndlessGame(boxes);
    PaintCounter dayPaints(*board, control(*board, "giorno"));
    QWidget& calcolo = control(*board, "calcolo");
    QCoreApplication::processEvents();
    for (int i = 0; i < clicks; ++i) {
        typeKey(calcolo, 'S');
        // The advisor's orders are repainted before the click, outside the count.
        QTest::qWait(settleMs);
        const int before = dayPaints.count();
        CALLGRIND_TOGGLE_COLLECT;
        click(calcolo);
        while (dayPaints.count() == before) QCoreApplication::processEvents();
        CALLGRIND_TOGGLE_COLLECT;
    }
    if (shownDay(*board) != clicks || boxes.count != 0) throw std::runtime_error("a click did not play its day");
    dump("window click until repainted: " + std::to_string(clicks));
}

}  // namespace
}  // namespace velisca::bench

int main(int argc, char** argv)
{
    return velisca::bench::runWithTheWindows(argc, argv, [] {
        velisca::bench::automaticPlay();
        velisca::bench::nextDayClicks();
    });
}
