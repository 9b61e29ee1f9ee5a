// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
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

// Which plans a model of the run admits.
enum class ModelRules : std::uint8_t {
    noLosses,           // no shipment is replaced on the road: the game's own on such plans
    throwAtWarehouses,  // a relaxation for a bound: no two shipments travel to a node at once,
                        // but a warehouse may throw stock away for nothing
    game,               // the game's rules whole, goods lost on the road included
    gameWithoutLosses,  // the game's rules whole on the plans that lose nothing on the road
};

// The run as a mixed-integer program, solved by GLPK within the budget:
//  - every order a link can send on a step is a binary (its fixed cost) and a quantity;
//  - a shop's sales are traced to the shipment that brought them (the facility-location form:
//    a shipment serves a day's demand only when it is sent, which gives a tight bound), pieces
//    older than a few weeks pool together;
//  - a warehouse ships to its shops only what it holds, and its holding runs from the
//    factory's dispatch;
//  - without losses two shipments to one node never travel at once;
//  - under the game's rules a shipment arrives only when no later order to its node leaves
//    while it is on the road; otherwise its pieces vanish when the first such order leaves,
//    its order cost booked and its holding charged until then. A shop's order that finds its
//    warehouse empty ships nothing, costs nothing and clears the shop's shipment on the road;
//    a shop's order may carry away stock its warehouse would only hold, even when it arrives
//    too late to be sold.
// Under the game's rules, with or without losses, the model is the game's own to the rounding of
// the daily holding costs (a lost shipment to a warehouse, which only adds costs, is left out).
// Without losses it is too on every plan whose shipments each carry no more than their shop
// can still sell: the faster model for long runs.
// `relaxationOnly` solves the linear relaxation alone. A relaxation that does not finish within
// the budget gives no bound.
ModelResult solveModel(const PlanProblem& problem, ModelRules rules, SearchBudget& budget, bool relaxationOnly);

}  // namespace velisca::plan
