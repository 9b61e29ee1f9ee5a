#pragma once

#include <string_view>

#include "model/game.hpp"

namespace velisca::bench {

// The default scenario, confirmed: day 0 of a run.
void startDefaultRun(Game& game);

// Three days into the default run after every node ordered its hint on day 0 (shops 1 and 2
// from A, 3 and 4 from B): six shipments travelling, none arriving on the next day.
void bringOrdersInFlight(Game& game);

}  // namespace velisca::bench
