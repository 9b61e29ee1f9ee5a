// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "model/day_book.hpp"
#include "model/run_summary.hpp"
#include "plan/best_plan.hpp"
#include "plan/plan_replay.hpp"

namespace velisca::plan {

// The best plans played through the game, with the figures a debrief shows beside the
// player's and the advisor's runs.
struct BestPlanRun {
    BestPlans plans;
    std::unique_ptr<PlayedPlan> best;           // "il meglio possibile", as the game played it
    std::unique_ptr<PlayedPlan> withoutLosses;  // "il meglio senza perdite"
    RunFigures figures;                         // of `best`'s day book
};

BestPlanRun playBestPlans(const PlanProblem& problem, BestPlans plans);

// The share of the best possible profit that a profit reaches, in percent to two decimals,
// halves to even; none when the best is not above 0.
std::optional<Money> shareOfBest(Money profit, Money best);

// The summary lines of the best plan, in print order: Profitto_migliore, limite_migliore,
// livello_servizio_migliore, quota_del_migliore (the player's profit as a share of the best),
// Profitto_migliore_senza_perdite. `player` is the player's book.
std::vector<SummaryLine> bestPlanLines(const BestPlanRun& run, const DayBook& player);

}  // namespace velisca::plan
