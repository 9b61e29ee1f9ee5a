// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>

#include "model/game.hpp"

namespace velisca::test {

// Scenarios whose every text converts: short runs, non-negative prices and costs, holding
// rates above 0 (so that every hint can be computed), lead times from 0 days up, demand kinds
// "fisse", "variabili" and one that is neither. "casuali" is left out: it reseeds from the
// clock and a run would not repeat.
void randomScenario(std::mt19937& rng, Scenario& scenario);

// What the player may change in the scenario once the run has started: a negative
// venditemax, which the hints could not take, gives no demand.
void liveScenarioChanges(std::mt19937& rng, Scenario& scenario);

// A run started as the player would: a random scenario confirmed, then changed live.
void startRandomRun(std::mt19937& rng, Game& game);

// The player's typing before a day: random orders (none, some, negative, with leading
// zeros) and random picker texts, valid or not.
void randomOrders(std::mt19937& rng, Board& board);

// A uniform whole number from low to high inclusive.
int uniform(std::mt19937& rng, int low, int high);

}  // namespace velisca::test
