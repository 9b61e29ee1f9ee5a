// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/event_boundary.hpp"

#include "model/errors.hpp"
#include "model/host.hpp"

namespace velisca::ui {

QString errorBoxText(std::string_view message)
{
    return QString::fromUtf8(message.data(), qsizetype(message.size())) + QLatin1Char('.');
}

void EventBoundary::run(QWidget* over, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const HostClosed&) {
        // The player closed the board: the game ends without another word.
        return;
    } catch (const GameError& error) {
        showChanges();
        boxes_.show(over, MessageBoxes::Kind::error, QString::fromLatin1(boxCaption), errorBoxText(error.message()));
    }
    showChanges();
}

}  // namespace velisca::ui
