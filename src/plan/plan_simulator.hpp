// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"

namespace velisca::plan {

// A plan played by the game's rules on plain numbers, to the ten-thousandth: the planner's own
// quick measure of a plan, which the replay through the game's day step confirms.
struct PlanOutcome {
    std::int64_t profitTicks = 0;  // Ric_TN − Acq_TN − Ord_TN − Mant_TN at the end
    std::int64_t sold = 0;
    std::int64_t demand = 0;
    std::int64_t lostOnRoad = 0;  // pieces of shipments a later dispatch replaced or cleared
    bool valid = true;            // false when a count left the game's 32-bit range
};

PlanOutcome simulatePlan(const PlanProblem& problem, const OrderPlan& plan);

}  // namespace velisca::plan
