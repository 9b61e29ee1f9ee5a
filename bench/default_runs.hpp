// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "model/game.hpp"

namespace velisca::bench {

// The default scenario, confirmed: day 0 of a run.
void startDefaultRun(Game& game);

// Three days into the default run after every node ordered its hint on day 0 (shops 1 and 2
// from A, 3 and 4 from B): six shipments travelling, none arriving on the next day.
void bringOrdersInFlight(Game& game);

// The board of a day step measured alone, again and again from the same board: the default run
// with demand of the given kind (generator seeded with 1) and its orders in flight, with the day
// book and the twin stopped, since putting the board back every time would make the book take
// every value as new (they are measured on consecutive days instead).
Board boardWithOrdersInFlight(Game& game, std::string_view demandKind = "fisse");

}  // namespace velisca::bench
