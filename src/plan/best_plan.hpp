// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "model/money.hpp"
#include "plan/local_search.hpp"
#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"

namespace velisca::plan {

// How long the planner may search. With time enough the work limit ends each phase, so the
// same problem always gives the same plan; the time limit only ever shortens the search.
struct PlanOptions {
    double seconds = 3.0;
    std::int64_t evaluations = 400'000;  // plans measured by the search, over all its phases
    // The search's work, counted in the seconds it takes this machine and not timed: each phase
    // has its share of it, and of the time limit as well. By default as many as `seconds`.
    std::optional<double> workSeconds;
    const std::atomic<bool>* cancelled = nullptr;
    // Plans the search starts from besides its own: the orders the players dispatched on this
    // demand, so that however short the search, no game played on it ends above the best.
    std::vector<OrderPlan> starts;
};

// One best plan with its proof: the plan's profit as the replay through the game books it, and
// an upper bound on the profit of any plan under the same rules (none when the scenario's costs
// leave the bound without meaning: a price below the piece's cost, a negative rate or cost).
struct PlanWithBound {
    OrderPlan plan;
    Money profit;
    std::int64_t sold = 0;
    std::int64_t demand = 0;
    std::int64_t lostOnRoad = 0;
    std::optional<Money> bound;

    // The gap between the bound and the profit, as a share of the bound (0 when proven best).
    std::optional<double> gap() const;
};

struct BestPlans {
    PlanWithBound best;           // "il meglio possibile": the game's rules, losses allowed
    PlanWithBound withoutLosses;  // "il meglio senza perdite": no shipment replaced on the road
    Money advisorProfit;          // the advisor's run on the same demand, the planner's fallback
    bool stoppedEarly = false;    // the time limit or the caller ended the search
};

// The best plans of a run. Never fails for a problem that planProblem() built: when the search
// has no time at all, the advisor's plan stands, with the bound found so far.
BestPlans findBestPlans(const PlanProblem& problem, const PlanOptions& options = {});

}  // namespace velisca::plan
