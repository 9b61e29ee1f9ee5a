#include "ui/board_frame.hpp"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

namespace velisca::ui {

BoardFrame::BoardFrame(QWidget& board)
    : QMainWindow(nullptr, board.windowFlags()),
      actions_(buildBoardMenus(*menuBar()))
{
    setObjectName(QStringLiteral("finestraMenuGEN"));
    setWindowTitle(board.windowTitle());
    setWindowIcon(board.windowIcon());
    const QSize clientArea = board.size();
    setCentralWidget(&board);
    // The menu bar lies above the client area: the window grows by its height.
    resize(clientArea + QSize(0, menuBar()->sizeHint().height()));
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void BoardFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
}

}  // namespace velisca::ui
