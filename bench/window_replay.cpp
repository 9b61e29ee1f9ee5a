// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded game opened in the window, as "Apri…" opens it, on the offscreen screen: the time
// the replay takes and the game's peak resident memory after it, against velisca-cli's for the
// same file.
//   velisca-window-replay FILE
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "offscreen_game.hpp"

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velisca-window-replay FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    return velisca::bench::runWithTheWindows(argc, argv, [&] {
        velisca::bench::CountedBoxes boxes;
        auto board = velisca::bench::openGame(boxes);
        QElapsedTimer replay;
        replay.start();
        board->openFile(file);
        const double seconds = double(replay.nsecsElapsed()) / 1e9;
        QCoreApplication::processEvents();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%s replayed in the window to day %s in %.2f s; peak RSS %.1f MB\n", argv[1],
                    board->game().board.text(velisca::BoardKey::giorno).c_str(), seconds,
                    double(usage.ru_maxrss) / 1024.0);
    });
}
