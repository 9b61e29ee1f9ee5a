// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/board.hpp"
#include "model/scenario.hpp"

namespace velisca {

// The ten order-quantity hints: the economic order quantity of every supply link, the whole
// part of √(2·K·D ÷ (h·P ÷ Y)), written link by link (Qm_Ma, Qm_Mb, then the shops from A,
// then from B). A failing reading or operation stops at its link; earlier hints stay written.
void computeHints(const Scenario& scenario, Board& board);

}  // namespace velisca
