// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/board.hpp"
#include "model/nodes.hpp"
#include "model/scenario.hpp"

namespace velisca {

// How far, in pixels along a track of the given length, a node's vehicle stands from home:
// the share of the lead time already travelled, (length ÷ L) × (L − days left), truncated
// toward zero. A vehicle with nothing in transit, a shop whose picker names no warehouse and
// a lead time of 0 or less stand at home. A shop's lead time is that of the link its picker
// names now, not necessarily the link that shipped the goods.
int vehicleOffset(const Scenario& scenario, const Board& board, Node node, int trackLength);

}  // namespace velisca
