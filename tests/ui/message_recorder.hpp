// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "ui/app/message_boxes.hpp"

namespace velisca::ui::test {

// Keeps every box the windows show instead of showing it, so no test waits on a modal box.
class MessageRecorder final : public MessageBoxes {
public:
    struct Box {
        Kind kind;
        QString caption;
        QString text;
    };

    void show(QWidget*, Kind kind, const QString& caption, const QString& text) override
    {
        boxes.push_back({kind, caption, text});
    }

    std::vector<Box> boxes;
};

}  // namespace velisca::ui::test
