// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/board_frame.hpp"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "ui/app/screen_placement.hpp"

namespace velisca::ui {

BoardFrame::BoardFrame(QWidget& board)
    : QMainWindow(nullptr, board.windowFlags()), actions_(buildBoardMenus(*menuBar()))
{
    setObjectName(QStringLiteral("finestraMenuGEN"));
    setWindowTitle(board.windowTitle());
    setWindowIcon(board.windowIcon());
    const QSize clientArea = board.size();
    // The menu bar lies above the client area: the window grows by its height.
    const QSize whole = clientArea + QSize(0, menuBar()->sizeHint().height());
    const QScreen* screen = board.screen();
    const QSize room = screen ? screen->availableGeometry().size() - captionAllowance() : whole;
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        setCentralWidget(&board);
        resize(whole);
    } else {
        // A screen too small for the board: the board as it is, in a window that scrolls it.
        scroll_ = new QScrollArea;
        scroll_->setObjectName(QStringLiteral("scorrimentoTabellone"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidget(&board);
        setCentralWidget(scroll_);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        resize((whole + QSize(bar, bar)).boundedTo(room));
        // Centred across, its caption bar at the top of the screen.
        const QRect free = screen->availableGeometry();
        move(free.left() + std::max(0, (free.width() - width() - captionAllowance().width()) / 2), free.top());
        return;
    }
    placeOnScreen(*this, *this);
}

// Room for the caption bar and the borders that the window system adds around the window.
QSize BoardFrame::captionAllowance() const
{
    return {2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 4,
            style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 4};
}

QWidget* BoardFrame::releaseBoard()
{
    if (scroll_) return scroll_->takeWidget();
    return takeCentralWidget();
}

void BoardFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace velisca::ui
