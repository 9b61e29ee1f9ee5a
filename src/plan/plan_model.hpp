// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "plan/local_search.hpp"
#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"
#include "plan/search_budget.hpp"

namespace velisca::plan {

// What the solver proved and found on the mixed-integer model of a run.
struct ModelResult {
    std::optional<double> bound;    // no plan under the rules earns more (euros)
    std::optional<OrderPlan> plan;  // the best integer solution, as orders to type
    double objective = 0;           // its profit by the model (euros)
    bool optimal = false;
};

// The run as a mixed-integer program, solved by GLPK within the budget:
//  - every order a link can send on a step is a binary (its fixed cost) and a quantity;
//  - a shop's sales are traced to the shipment that brought them (the facility-location form:
//    a shipment serves a day's demand only when it is sent, which gives a tight bound), pieces
//    older than a few weeks pool together;
//  - a warehouse ships to its shops only what it holds, and its holding runs from the
//    factory's dispatch;
//  - two shipments to one node never travel at once; with losses allowed, a warehouse may also
//    throw stock away for nothing, which covers every way of losing goods on the road.
// With losses none the model is the game's own on every plan that loses nothing, to the
// rounding of the daily holding costs. `relaxationOnly` solves the linear relaxation alone.
// A relaxation that does not finish within the budget gives no bound.
ModelResult solveModel(const PlanProblem& problem, Losses losses, SearchBudget& budget, bool relaxationOnly);

}  // namespace velisca::plan
