// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/day_book.hpp"
#include "model/day_facts.hpp"
#include "model/money.hpp"
#include "model/scenario.hpp"

namespace velisca::plan {

// The ten supply links: the factory to A and B, then A and B to each shop. A link's index in
// the planner's tables is linkOf(to, from).
inline constexpr std::size_t linkCount = 10;
inline constexpr std::size_t factoryLink(Supplier w) { return at(w); }
inline constexpr std::size_t shopLink(std::size_t shop, Supplier w) { return 2 + 4 * at(w) + shop; }

// What the planner needs of a run, read from the scenario with the game's own readings at the
// moment the plan is made, and the demand every day of the run meets. All money in ticks.
struct PlanProblem {
    Scenario scenario;                               // the texts the replay plays with
    std::int32_t days = 0;                           // steps planned: day 1 to day `days`
    std::vector<GivenDemand> demand;                 // per step, shops 1 to 4
    std::array<std::int32_t, 6> initialStock{};      // by Node
    std::array<std::int32_t, linkCount> leadTime{};  // by link, as typed (1 or less delivers at once)
    std::array<Money, linkCount> orderCost{};
    std::array<Money, 6> holdingRate{};  // by Node, per year
    Money price, pieceCost;              // R_pezzo, C_pezzo
    std::int32_t yearDays = 0;           // anno

    // The holding charge of one piece for one day at a node, unrounded, in ten-thousandths.
    double holdingPerPieceDay(std::size_t node) const;
    Money margin() const { return price - pieceCost; }
    // True when selling always pays and holding and orders never earn: the bound's premises.
    bool ordinaryCosts() const;
};

// The run's demand as the planner meets it: "fisse" every day of the run; "variabili" and
// "casuali" the days the book recorded, each with the demand the player's day drew (none on a
// day that stopped before drawing it); any other kind, a run whose shops meet no customers.
std::vector<GivenDemand> demandOfRun(const Scenario& scenario, const DayBook* book);

// Reads the scenario as the game does and starts a run from it on a board of its own: a text
// that does not read, or a confirmation that fails, raises the game's own error.
PlanProblem planProblem(const Scenario& scenario, std::vector<GivenDemand> demand);

}  // namespace velisca::plan
