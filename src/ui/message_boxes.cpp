/*
 * Shows messages in modal QMessageBox dialogs that block until closed; kinds other than error
 * become information boxes.
 */
#include "ui/message_boxes.hpp"

#include <QMessageBox>

namespace velisca::ui {

void DesktopMessageBoxes::show(QWidget* over, Kind kind, const QString& caption, const QString& text)
{
    if (kind == Kind::error) QMessageBox::critical(over, caption, text);
    else QMessageBox::information(over, caption, text);
}

}  // namespace velisca::ui
