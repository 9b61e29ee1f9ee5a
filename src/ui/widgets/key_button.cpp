// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/key_button.hpp"

#include <QKeyEvent>

namespace velisca::ui {

void KeyButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter press the focused button, as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat()) click();
        return;
    }
    const QString text = event->text();
    QPushButton::keyPressEvent(event);
    if (!text.isEmpty()) emit typed(text);
}

}  // namespace velisca::ui
