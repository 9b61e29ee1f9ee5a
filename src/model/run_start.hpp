// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/board.hpp"
#include "model/scenario.hpp"

namespace velisca {

// The start of a run: the six initial stocks are copied onto the board as typed, then read as
// money and summed into the factory counter Ven_F. A stock that does not convert stops it
// with the stocks copied and Ven_F as it was.
void startRun(const Scenario& scenario, Board& board);

}  // namespace velisca
