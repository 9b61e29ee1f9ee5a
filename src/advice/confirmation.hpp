// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/game.hpp"

namespace velisca {

// "conferma i dati": the initial stocks onto the board, the factory counter, then the ten
// order-quantity hints. Closing the scenario window is the window's own last step.
void confermaClick(Game& game);

}  // namespace velisca
