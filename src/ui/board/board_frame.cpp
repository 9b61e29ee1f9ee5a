// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/board_frame.hpp"

#include <QCloseEvent>
#include <QMenuBar>

#include "ui/app/screen_placement.hpp"

namespace velisca::ui {

BoardFrame::BoardFrame(QWidget& board)
    : QMainWindow(nullptr, board.windowFlags()), actions_(buildBoardMenus(*menuBar()))
{
    setObjectName(QStringLiteral("finestraMenuGEN"));
    setWindowTitle(board.windowTitle());
    setWindowIcon(board.windowIcon());
    const QSize clientArea = board.size();
    setCentralWidget(&board);
    // The menu bar lies above the client area: the window grows by its height.
    resize(clientArea + QSize(0, menuBar()->sizeHint().height()));
    placeOnScreen(*this, *this);
}

void BoardFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace velisca::ui
