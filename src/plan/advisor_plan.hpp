// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"

namespace velisca::plan {

// The orders the reorder advisor types before each day of the run, played by the game on the
// problem's demand: the plan of automatic play, the planner's fallback and one of its starts.
// A day whose advice fails keeps the boxes as they stood, as automatic play would find them.
OrderPlan advisorPlan(const PlanProblem& problem);

}  // namespace velisca::plan
