// SPDX-License-Identifier: GPL-3.0-or-later
// Peak resident memory of the game after automatic play of the whole default 200-day run in the
// window, on the offscreen screen.
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <exception>

#include "offscreen_game.hpp"
#include "ui/app/fonts.hpp"

// Plays the default run in the window and prints the highest resident memory the process has
// reached, with fonts, windows and start-up included. An exception on the way is printed to stderr
// and gives exit code 1.
int main(int argc, char* argv[])
{
    velisca::bench::useOffscreenScreen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();
    try {
        // Declared before the board that is given it, so that it is destroyed after the board.
        velisca::bench::CountedBoxes boxes;
        auto board = velisca::bench::openGame(boxes);
        velisca::bench::confirmInTutorMode(*board);
        velisca::bench::typeKey(velisca::bench::control(*board, "calcolo"), 'A');
        QCoreApplication::processEvents();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const QString day = velisca::bench::control(*board, "giorno").property("text").toString();
        // Linux reports ru_maxrss in kilobytes, so 153600 prints as 150.0 MB.
        std::printf("peak RSS of the game after automatic play of the default run in the window (day %s): %.1f MB\n",
                    qPrintable(day), double(usage.ru_maxrss) / 1024.0);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
