// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/window_host.hpp"

#include <QCoreApplication>
#include <QWidget>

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
    if (quiet_) return;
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

void WindowHost::placeVehicle(Node node, int offset)
{
    if (lanes_) lanes_->place(node, offset);
}

void WindowHost::dayPlayed()
{
    if (dayPlayed_) dayPlayed_();
}

}  // namespace velisca::ui
