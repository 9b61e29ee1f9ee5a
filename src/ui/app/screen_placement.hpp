// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velisca::ui {

// Centres the window on the available area of the screen of over, then moves it right and
// down as far as needed for its frame's top left, and with it the caption bar, to be on that
// area: with a large scale factor a window taller or wider than the screen keeps its caption
// bar, and the player can still move it.
void placeOnScreen(QWidget& window, const QWidget& over);

}  // namespace velisca::ui
