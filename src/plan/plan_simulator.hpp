// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "model/money.hpp"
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

// The run step by step; a copy is the state between two steps, so that a search can play a
// changed plan from the first step it changes.
class PlanSimulation {
public:
    explicit PlanSimulation(const PlanProblem& problem);

    // Plays step t (from 0) with the orders typed before it: the arrivals, each node's order in
    // the game's order (shops 1 to 4, then warehouses A and B), the sales and the holding.
    void step(std::size_t t, const DayOrders& orders);
    // The same step in its stages, for a search that chooses one node's order at a time.
    void receiveArrivals();
    void dispatch(std::size_t node, std::int32_t ordered, Supplier w);
    void sellAndHold(std::size_t t);
    PlanOutcome outcome() const;
    bool valid() const { return out_.valid; }
    // Each node's stock, pieces on the road and steps until they arrive, by Node: all that the
    // rest of the run depends on, apart from the rounding of the costs booked so far.
    std::array<std::int64_t, 18> nodes() const;

private:
    struct Slot {
        std::int64_t stock = 0;
        std::int64_t onRoad = 0;
        std::int32_t days = 0;
    };
    void load(std::size_t to, std::size_t link, std::int64_t shipped);
    void dispatchToShop(std::size_t k, std::int32_t ordered, Supplier w);
    void dispatchToWarehouse(Supplier w, std::int32_t ordered);
    void sell(const GivenDemand& demand);
    void bookHolding();
    void check(std::int64_t count);

    const PlanProblem* p_;
    std::array<Slot, 6> node_{};
    std::array<Money, 6> holding_{};
    std::int64_t orderTicks_ = 0;
    std::int64_t delivered_ = 0;
    PlanOutcome out_;
};

PlanOutcome simulatePlan(const PlanProblem& problem, const OrderPlan& plan);

}  // namespace velisca::plan
