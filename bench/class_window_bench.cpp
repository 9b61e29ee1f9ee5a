// SPDX-License-Identifier: GPL-3.0-or-later
// "Classe" on a folder of 40 recorded games of 365 days, on the offscreen screen: the time from
// opening the folder until the first row, until every row is shown and until every row has its
// best possible, and the longest the window's event loop went without turning meanwhile (a
// timer asks every millisecond), which is what a teacher feels of the ranking. The games settle
// at once (no pause for files being written). Prints the four figures in milliseconds; run it
// several times and read the median.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "class_games.hpp"
#include "offscreen_game.hpp"
#include "ui/app/fonts.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/class/class_window.hpp"

int main(int argc, char* argv[])
{
    velisca::bench::useOffscreenScreen();
    QApplication app(argc, argv);
    velisca::ui::loadGameFonts();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velisca-class-window-bench-" + std::to_string(::getpid()));
    velisca::bench::writeClassGames(folder, 40, 365);

    velisca::bench::CountedBoxes boxes;
    velisca::ui::TMenuGEN board(boxes);
    board.setClassSettleMs(0);
    QElapsedTimer clock;
    qint64 firstRow = -1, allRows = -1, allPlans = -1, longestGap = 0, lastTick = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticks.start();
    velisca::ui::ClassWindow& window = board.openClass(QString::fromStdString(folder.string()));
    QObject::connect(&window.model(), &QAbstractItemModel::modelReset, [&] {
        const int rows = window.model().rowCount();
        if (rows > 0 && firstRow < 0) firstRow = clock.elapsed();
        if (rows == 40 && allRows < 0) allRows = clock.elapsed();
        bool planned = rows == 40;
        for (int r = 0; planned && r < rows; ++r)
            planned = window.model().text(r, velisca::ui::ClassTableModel::migliore) !=
                      velisca::ui::ClassTableModel::planning();
        if (planned && allPlans < 0) {
            allPlans = clock.elapsed();
            QTimer::singleShot(50, [] { QApplication::exit(0); });
        }
    });
    QTimer::singleShot(30000, [] { QApplication::exit(1); });
    const int status = app.exec();
    std::filesystem::remove_all(folder);
    if (status != 0) {
        std::fprintf(stderr, "the 40 games and their best plans were not shown within 30 s\n");
        return 1;
    }
    std::printf(
        "class window, 40 recorded games of 365 days: first row %lld ms, every row %lld ms, every best plan %lld "
        "ms, longest the window waited %lld ms\n",
        static_cast<long long>(firstRow), static_cast<long long>(allRows), static_cast<long long>(allPlans),
        static_cast<long long>(longestGap));
}
