// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/message_boxes.hpp"

#include <QMessageBox>

namespace velisca::ui {

// Turns each kind of box into a modal Qt message box, so the caller waits until the player closes
// it.
void DesktopMessageBoxes::show(QWidget* over, Kind kind, const QString& caption, const QString& text)
{
    if (kind == Kind::error) {
        QMessageBox::critical(over, caption, text);
        return;
    }
    if (kind == Kind::about) {
        QMessageBox::about(over, caption, text);
        return;
    }
    // Just plain and information get this far, so one test picks the icon.
    QMessageBox box(kind == Kind::plain ? QMessageBox::NoIcon : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, over);
    box.exec();
}

}  // namespace velisca::ui
