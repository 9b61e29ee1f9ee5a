// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/game.hpp"

namespace velisca {

// New game as it touches the records: the board's new-game reset, then every scenario field
// editable again with TipoVendite back at its item 0 ("fisse"). The day books of the player
// and of the advisor's twin are emptied and record nothing until the next confirmation.
void newGame(Game& game);

}  // namespace velisca
