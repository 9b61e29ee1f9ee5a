/*
 * Lets QPushButton handle a key first, then emits typed with any text it carries.
 */
#include "ui/key_button.hpp"

#include <QKeyEvent>

namespace velisca::ui {

void KeyButton::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    QPushButton::keyPressEvent(event);
    if (!text.isEmpty()) emit typed(text);
}

}  // namespace velisca::ui
