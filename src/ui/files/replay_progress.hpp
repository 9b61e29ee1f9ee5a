// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <cstddef>

#include "model/game.hpp"

class QWidget;

namespace velisca::ui {

// The progress of a recorded game being replayed onto the board. A replay that lasts more than
// a moment shows a progress dialog over the board, with the day reached (of the run's days
// during an automatic play) and "Annulla"; the
// window's events are let in a few times a second meanwhile, so the window answers and repaints.
// "Annulla", or closing the dialog, stops the replay at the day it has reached.
class ReplayProgress {
public:
    ReplayProgress(QWidget* over, const Game& game, std::size_t bytes);
    ~ReplayProgress();
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

    // Told before each line, with where it begins in the file, and between two days of a line's
    // automatic play. Both raise record::ReplayStopped once the player asked to stop.
    void beforeLine(std::size_t offset);
    void betweenDays();

    void close();

    // How long a replay goes before its dialog shows, and how often the window's events run.
    static constexpr int showAfterMilliseconds = 400;
    static constexpr int eventsEveryMilliseconds = 40;

private:
    // How far the replay is, in thousandths: through the file between lines, through the run
    // during a line's automatic play.
    void follow(bool inLine);

    QWidget* over_;
    const Game& game_;
    std::size_t bytes_;
    std::size_t offset_ = 0;
    QElapsedTimer started_;
    qint64 lastEvents_ = 0;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace velisca::ui
