// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "ui/board/board_menus.hpp"

class QScrollArea;

namespace velisca::ui {

// The main board's window on the desktop: its caption bar, the menu bar, and under the bar the
// board itself as the client area, 898 × 720, with every control where the layout puts it.
// On a screen too small for it the board is scrolled in the window, as it is.
// The board owns the frame; showing or hiding the board shows or hides the frame.
class BoardFrame final : public QMainWindow {
    Q_OBJECT
public:
    // Takes the board in as its client area, with the board's caption, icon and caption buttons.
    explicit BoardFrame(QWidget& board);

    const BoardActions& actions() const { return actions_; }
    // Hands the board back to its owner.
    QWidget* releaseBoard();

signals:
    // The player closed the board: the game ends, and its other windows close with it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QSize captionAllowance() const;

    BoardActions actions_;
    QScrollArea* scroll_ = nullptr;  // only on a screen too small for the board
};

}  // namespace velisca::ui
