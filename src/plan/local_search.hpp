// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"
#include "plan/search_budget.hpp"

namespace velisca::plan {

// Whether a plan may send a shipment while another travels to the same node (the game allows
// it and the shipment on the road is lost) or must not lose anything on the road.
enum class Losses : std::uint8_t { allowed, none };

// Improves a plan one small change at a time (an order larger or smaller, a day earlier or
// later, split, merged, dropped, from the other warehouse; with losses allowed, a shipment sent
// to empty a warehouse and then cleared), keeping each change that raises the profit, until no
// change does or the budget ends. The plan returned is never worse than the start.
OrderPlan improvePlan(const PlanProblem& problem, OrderPlan start, Losses losses, SearchBudget& budget);

}  // namespace velisca::plan
