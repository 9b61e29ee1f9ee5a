// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"
#include "plan/search_budget.hpp"

namespace velisca::plan {

// One shipment a shop's own best plan sends: the step it leaves, its warehouse, its pieces.
struct ShopShipment {
    std::int32_t step = 0;
    Supplier from = Supplier::Ma;
    std::int32_t pieces = 0;
};

struct EchelonResult {
    std::optional<double> bound;  // no plan under the game's rules earns more (euros)
    // The shops' own plans at the multipliers of the best bound: each shop's shipments, by step.
    std::vector<std::array<std::vector<ShopShipment>, 4>> shopPlans;
};

// A bound on the profit of any plan, losses allowed or not, found in milliseconds by splitting
// the chain into its nodes. A piece that leaves the factory at step τ, leaves its warehouse w
// at step s and is sold at step t costs h_w·(s − τ) + h_k·(t − s), which is at least
// g·(t − τ) + (h_w − g)·L_w + (h_k − g)·(t − s) for any g from 0 to min(h_w, h_shops), L_w the
// fewest steps from the factory to a shipment on to a shop (a piece of the warehouse's first
// stock has none): the warehouse pays g from the factory to the sale and the rest of its own
// holding on the road, the shop the rest from its warehouse to the sale. `share` sets g as a
// share of its largest value: all of it charges a warehouse for its stock, none of it charges
// a shop for the whole time it holds its lots. Each warehouse and each shop is then a
// lot-sizing problem of its own, solved exactly by dynamic programming (one shipment on the
// road at a time, lost sales), in which a warehouse need not hold a piece before its shop
// ships it; a shop's own first stock sells any number of pieces at a price paid for all of it.
// The two sides meet through a price per piece for each shop, warehouse and day (a Lagrangian
// relaxation of "what a shop sells through w, w supplied"); every price gives a valid bound,
// and a subgradient search lowers it towards `target`, the best profit known (euros). Goods
// thrown away, held to the end or lost on the road only add costs, and are left out.
// Meaningful only for ordinary costs (PlanProblem::ordinaryCosts); none otherwise.
EchelonResult echelonBound(const PlanProblem& problem, double target, int iterations, SearchBudget& budget,
                           double share = 1);

// A plan from a shop plan of echelonBound(): the shops ship as planned, each warehouse orders
// by its own lot-sizing on what its shops take from it, as late as the lead time allows.
OrderPlan planOfShops(const PlanProblem& problem, const std::array<std::vector<ShopShipment>, 4>& shops);

// Plans made one side at a time from `start`: each shop plans its own shipments as if each
// piece cost what its warehouse's orders make it cost at the step it leaves, then the
// warehouses plan for what the shops take, and again; every round's plan, the first first,
// until the rounds or the budget end.
std::vector<OrderPlan> coordinatedPlans(const PlanProblem& problem, const OrderPlan& start, int rounds,
                                        const SearchBudget& budget);

}  // namespace velisca::plan
