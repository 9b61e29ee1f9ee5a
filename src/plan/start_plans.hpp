// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"
#include "plan/search_budget.hpp"

namespace velisca::plan {

// How often each node orders in a cover plan: a shop's order arrives as its stock runs out and
// covers `shopDays` days of its demand; a warehouse's covers `warehouseDays` days of what its
// shops take from it.
struct CoverRule {
    std::array<Supplier, 4> supplier{};
    std::array<std::int32_t, 4> shopDays{};
    std::array<std::int32_t, 2> warehouseDays{};
    bool operator==(const CoverRule&) const = default;
};

// The plan of a cover rule, built day by day on the demand known in advance: no shipment is
// ever sent while another travels to the same node, so none is lost on the road.
OrderPlan coverPlan(const PlanProblem& problem, const CoverRule& rule);

// The best cover rule found by trying each node's choices in turn, measured by `profit`.
CoverRule bestCoverRule(const PlanProblem& problem, const std::function<std::int64_t(const OrderPlan&)>& profit);

// The best plan, measured by `profit`, in which one warehouse orders from the factory every
// few steps and each shop takes from it, as soon as an order arrives, what it sells until the
// next order's pieces can reach it; before the first such arrival the shops live on the first
// stocks. When holding is dear everywhere, the warehouse orders as often as its road allows
// and the shops follow it. `early` when no such plan does better.
// Stops early, with the best so far, when `budget` is exhausted.
OrderPlan bestCyclePlan(const PlanProblem& problem, const OrderPlan& early,
                        const std::function<std::int64_t(const OrderPlan&)>& profit, const SearchBudget& budget);

}  // namespace velisca::plan
