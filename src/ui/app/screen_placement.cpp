// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/screen_placement.hpp"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velisca::ui {

void placeOnScreen(QWidget& window, const QWidget& over)
{
    const QScreen* screen = over.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Before its first showing a window's frame is its client area.
    const QSize size = window.frameGeometry().size();
    QPoint at = free.center() - QRect(QPoint(0, 0), size).center();
    at.setX(std::max(at.x(), free.left()));
    at.setY(std::max(at.y(), free.top()));
    window.move(at);
}

}  // namespace velisca::ui
