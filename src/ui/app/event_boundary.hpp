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

// The one place where the game's errors are caught. Every click and key handler runs through
// it: an error stops the handler where it arose, the windows show what was written until then,
// an error box shows the message with a full stop, and the game waits for input again.
class EventBoundary {
public:
    explicit EventBoundary(MessageBoxes& boxes) : boxes_(boxes) {}

    // After every handler, failed or not, the windows show the values that changed.
    void showChangesWith(std::function<void()> showChanges) { showChanges_ = std::move(showChanges); }

    void run(QWidget* over, const std::function<void()>& handler);

    MessageBoxes& boxes() { return boxes_; }
    void showChanges() const
    {
        if (showChanges_) showChanges_();
    }

private:
    MessageBoxes& boxes_;
    std::function<void()> showChanges_;
};

}  // namespace velisca::ui
