// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/money.hpp"
#include "model/run_summary.hpp"
#include "record/game_facts.hpp"

namespace velisca::record {

// What a game's best plan depends on: the scenario as the run's last day found it and the
// demand each day played met. Games of a seeded lesson played to the end meet the same demand,
// so the class plans it once for all of them.
struct DemandOfGame {
    ScenarioTextsInOrder scenario;
    std::vector<GivenDemand> demand;
    auto operator<=>(const DemandOfGame&) const = default;
};

DemandOfGame demandOfGame(const GameFacts& game);

// "Il meglio possibile" on one demand of the class: the planner's best plan played through the
// game, or why the scenario has none (the game's own error, in its words).
struct BestOfDemand {
    std::optional<Money> profit;       // the best plan's profit, as the game played it
    std::vector<SummaryLine> figures;  // Profitto_migliore, limite_migliore, livello_servizio_migliore,
                                       // Profitto_migliore_senza_perdite
    std::vector<double> profitByDay;   // the best plan's profit at the end of each day
    std::string problem;               // why there is no plan; empty when there is one
};

// The best plan of one demand, searched for at most `seconds` and `workSeconds` of counted work
// (a set `stop` ends the search at once, with the plan found so far), starting from `starts`
// too: the orders of the games that met the demand, so that none of them ends above its best.
BestOfDemand planDemand(const DemandOfGame& demand, double seconds, double workSeconds,
                        const std::atomic<bool>* stop = nullptr, std::vector<plan::OrderPlan> starts = {});

// The time each plan of a class may take, so that searches of runs of `days` days each, on
// `threads` threads, end in about classPlanningSeconds together: the planner's own limit when
// they all run at once, less when they must take turns, never less than leastPlanSeconds. A
// search takes longer the longer its run, so the turns are counted in runs as long as the
// longest: twenty plans of 30 days take less of the cores than one of 365.
inline constexpr double classPlanningSeconds = 4.0;
inline constexpr double leastPlanSeconds = 0.25;
double classPlanSeconds(const std::vector<std::size_t>& days, std::size_t threads);
// The counted work of each plan given `seconds`: searches side by side on every core run about
// twice as slowly as one alone, so each does half the work its time would allow, and ends on
// its work, the same plan every time, however they share the cores. One search alone does as
// much as a game's own debrief.
inline double classPlanWork(double seconds, std::size_t sideBySide) { return sideBySide > 1 ? seconds / 2 : seconds; }

// Told of each demand planned: the places of the games that met it, and its plan. Called on the
// thread that planned it, in the order the plans finish.
using DemandPlanned = std::function<void(const std::vector<std::size_t>&, const std::shared_ptr<const BestOfDemand>&)>;

// Gives every replayed game its best plan: each distinct demand is planned once, the plans side
// by side, one thread a core, each plan on a single thread, given `seconds` or else
// classPlanSeconds (the same files give the same plans when the time lets every search end by
// itself). A set `stop` ends the searches under way at once and begins no other; the games not
// planned keep a null best.
void planClass(std::vector<GameFacts>& games, const DemandPlanned& planned = {},
               const std::atomic<bool>* stop = nullptr, std::optional<double> seconds = std::nullopt);

}  // namespace velisca::record
