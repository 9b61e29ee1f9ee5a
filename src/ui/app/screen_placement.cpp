// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/screen_placement.hpp"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>

namespace velisca::ui {

namespace {

// What the window system adds around a window's client area: the board's own frame once it is
// shown, else the style's guess of a caption bar.
QSize decoration(const QWidget& board)
{
    const QWidget& window = *board.window();
    const QSize shown = window.frameGeometry().size() - window.geometry().size();
    if (shown.height() > 0) return shown;
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {4, caption + 4};
}

}  // namespace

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

void placeBeside(QWidget& window, QSize wanted, const QWidget& board)
{
    const QScreen* screen = board.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QSize extra = decoration(board);
    const QRect boardFrame = board.window()->frameGeometry();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());

    // The room right of the board, left of it, below and above it, as far as the screen goes.
    const std::array<QRect, 4> sides = {{
        QRect(QPoint(boardFrame.right() + 1, free.top()), free.bottomRight()),
        QRect(free.topLeft(), QPoint(boardFrame.left() - 1, free.bottom())),
        QRect(QPoint(free.left(), boardFrame.bottom() + 1), free.bottomRight()),
        QRect(free.topLeft(), QPoint(free.right(), boardFrame.top() - 1)),
    }};
    const QRect* best = nullptr;
    for (const QRect& side : sides) {
        const QSize room = side.size() - extra;
        if (room.width() < least.width() || room.height() < least.height()) continue;
        if (!best || side.width() * side.height() > best->width() * best->height()) best = &side;
    }
    if (best) {
        const QSize size = wanted.boundedTo(best->size() - extra);
        window.resize(size);
        const QSize frame = size + extra;
        // Against the board: a window on its left ends where the board begins.
        const bool leftOfBoard = best == &sides[1];
        const int x = leftOfBoard ? best->right() + 1 - frame.width() : best->left();
        // Level with the board's top, as far as the room allows.
        const int y =
            std::clamp(boardFrame.top(), best->top(), std::max(best->top(), best->bottom() + 1 - frame.height()));
        window.move(x, y);
        return;
    }
    // No side has room: over part of the board, on the side of the screen with more room.
    const QSize screenRoom = free.size() - extra;
    const QSize size = wanted.boundedTo(screenRoom).expandedTo(least.boundedTo(screenRoom));
    window.resize(size);
    const bool right = free.right() - boardFrame.right() >= boardFrame.left() - free.left();
    const int x = right ? free.right() + 1 - size.width() - extra.width() : free.left();
    window.move(std::max(x, free.left()), free.top());
}

void bringUp(QWidget& window)
{
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace velisca::ui
