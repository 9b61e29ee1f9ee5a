// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/game.hpp"

namespace velisca {

// Automatic play: the days left in the run are counted once, then each is played as the
// advisor, one day step and the host's processing of pending messages. Input handled in
// between (another day step, New game, another automatic play) runs inside the loop, which
// still plays its count.
void AutomaticoClick(Game& game);

}  // namespace velisca
