// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/game.hpp"

namespace velisca {

// The reorder advisor: fills in the order boxes of the nodes that have reached their reorder
// point, have nothing in transit and can still receive an order before the run ends, and
// picks a warehouse for every shop. Conditions are tested in order and lazily, so a value
// behind a failing condition is never read.
void suggerimentoClick(Game& game);

}  // namespace velisca
