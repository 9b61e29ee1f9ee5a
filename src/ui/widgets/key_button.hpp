// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace velisca::ui {

// A button that also reports the characters typed on it while it has the focus. Return and
// Enter press it, as Space does.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void typed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velisca::ui
