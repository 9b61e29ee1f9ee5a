// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace velisca::ui {

class KeyButton;

// The buttons of play on the main board.
struct BoardButtons {
    KeyButton* calcolo;
    KeyButton* Nuova;
    KeyButton* VediDati;
    KeyButton* suggerimento;
    KeyButton* Automatico;
};

// The main board's client area, which its controls fill.
inline constexpr QSize boardSize(898, 720);

// Places every control of the main board on the window, in its tab order: the factory and
// the warehouses at the top, the shipment lanes, the shops below the divider, their accounts
// and the totals, the day and the profit. Each value control bears the name of its value.
BoardButtons buildBoard(QWidget& window);

}  // namespace velisca::ui
