// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace velisca::ui {

// Centres the window on the available area of the screen of over, then moves it right and
// down as far as needed for its frame's top left, and with it the caption bar, to be on that
// area: with a large scale factor a window taller or wider than the screen keeps its caption
// bar, and the player can still move it.
void placeOnScreen(QWidget& window, const QWidget& over);

// Opens a window of the game beside the board's window: at the size it wants, smaller where
// the room beside the board or the screen asks for it (never below its minimum), on the side of
// the board with the most room; where no side has room for it, on the screen's side with the
// most room, over part of the board. Its frame, caption bar included, stays on the screen.
void placeBeside(QWidget& window, QSize wanted, const QWidget& board);

// Shows the window, restored when minimised, raised above the others and active.
void bringUp(QWidget& window);

}  // namespace velisca::ui
