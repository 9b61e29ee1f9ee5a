// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/window_host.hpp"

#include <QCoreApplication>
#include <QWidget>
#include <utility>

namespace velisca::ui {

void WindowHost::showMessage(std::string_view text)
{
    if (quiet_) return;
    boundary_.showChanges();
    boundary_.boxes().show(&board_, MessageBoxes::Kind::plain, QString::fromLatin1(boxCaption),
                           QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void WindowHost::processPendingMessages()
{
    if (quiet_) {
        if (quietBetweenDays_) quietBetweenDays_();
        return;
    }
    if (beforeInput_) beforeInput_();
    boundary_.showChanges();
    QCoreApplication::processEvents();
    // The scenario window opened meanwhile (New game, Vedi Dati) is modal: the next day waits
    // until the player has closed it.
    while (scenarioWindow_ && scenarioWindow_->isVisible() && board_.isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (afterInput_) afterInput_();
    // A closing that something refused leaves the board open, and the play goes on.
    if (closed_ && !board_.isVisible()) throw HostClosed();
}

int WindowHost::trackLength(Track track) const { return lanes_ ? lanes_->trackLength(track) : 0; }

void WindowHost::setQuiet(bool quiet, std::function<void()> betweenDays)
{
    quiet_ = quiet;
    quietBetweenDays_ = std::move(betweenDays);
    if (quiet) return;
    for (std::size_t i = 0; i < placedWhileQuiet_.size(); ++i)
        if (const auto offset = std::exchange(placedWhileQuiet_[i], std::nullopt); offset && lanes_)
            lanes_->place(static_cast<Node>(i), *offset);
}

void WindowHost::placeVehicle(Node node, int offset)
{
    if (quiet_) {
        placedWhileQuiet_[static_cast<std::size_t>(node)] = offset;
        return;
    }
    if (lanes_) lanes_->place(node, offset);
}

void WindowHost::dayPlayed()
{
    if (dayPlayed_) dayPlayed_();
}

}  // namespace velisca::ui
