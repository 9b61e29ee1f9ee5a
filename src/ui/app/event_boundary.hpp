// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "ui/app/message_boxes.hpp"

class QWidget;

namespace velisca::ui {

// The text of the error box for a game error's message: the message with a full stop.
QString errorBoxText(std::string_view message);

// When the windows show the values that changed: between two days of automatic play, or once a
// handler is over or a message box is about to open.
enum class Showing { betweenDays, settled };

// The one place where the game's errors are caught. Every click and key handler runs through
// it: an error stops the handler where it arose, the windows show what was written until then,
// an error box shows the message with a full stop, and the game waits for input again.
class EventBoundary {
public:
    explicit EventBoundary(MessageBoxes& boxes) : boxes_(boxes) {}

    // After every handler, failed or not, the windows show the values that changed.
    void showChangesWith(std::function<void(Showing)> showChanges) { showChanges_ = std::move(showChanges); }

    void run(QWidget* over, const std::function<void()>& handler);

    MessageBoxes& boxes() { return boxes_; }
    void showChanges(Showing when = Showing::settled) const
    {
        if (showChanges_) showChanges_(when);
    }

private:
    MessageBoxes& boxes_;
    std::function<void(Showing)> showChanges_;
};

}  // namespace velisca::ui
