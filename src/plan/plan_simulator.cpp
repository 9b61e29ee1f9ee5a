// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_simulator.hpp"

#include <limits>

#include "model/holding_cost.hpp"

namespace velisca::plan {

namespace {

// Plays a plan day by day on whole pieces and money ticks, over six nodes that each hold a stock
// and at most one shipment on the road. A step runs arrivals, dispatches, sales and holding in
// that order, because each stage works on the stock the one before it left. Margins gather in
// out_, order costs in orderTicks_ and holding in holding_, and outcome() joins them. A checked
// count beyond the limit below clears valid, which nothing here sets back, and simulatePlan then
// stops.
constexpr std::int64_t countLimit = std::numeric_limits<std::int32_t>::max();

}  // namespace

PlanSimulation::PlanSimulation(const PlanProblem& p) : p_(&p)
{
    for (std::size_t n = 0; n < 6; ++n) {
        node_[n].stock = p.initialStock[n];
        // Initial stocks count as delivered, so the total checked at a factory order covers what
        // entered the run from either source.
        delivered_ += p.initialStock[n];
    }
}

void PlanSimulation::step(std::size_t t, const DayOrders& orders)
{
    receiveArrivals();
    for (std::size_t k = 0; k < 4; ++k) dispatchToShop(k, orders.ordine[k], orders.mag[k]);
    for (Supplier w : suppliers) dispatchToWarehouse(w, orders.ordine[warehouseNode(w)]);
    sellAndHold(t);
}

void PlanSimulation::dispatch(std::size_t node, std::int32_t ordered, Supplier w)
{
    // Nodes 0 to 3 are the shops; for a warehouse w is ignored, since its orders come from the
    // factory.
    if (node < 4)
        dispatchToShop(node, ordered, w);
    else
        dispatchToWarehouse(node == warehouseNode(Supplier::Ma) ? Supplier::Ma : Supplier::Mb, ordered);
}

void PlanSimulation::sellAndHold(std::size_t t)
{
    sell(p_->demand[t]);
    bookHolding();
}

PlanOutcome PlanSimulation::outcome() const
{
    // The costs come off a copy: out_ keeps the gross margin, so outcome() can be asked between
    // steps.
    PlanOutcome out = out_;
    std::int64_t holding = 0;
    for (Money m : holding_) holding += m.ticks();
    out.profitTicks = out_.profitTicks - orderTicks_ - holding;
    return out;
}

std::array<std::int64_t, 18> PlanSimulation::nodes() const
{
    std::array<std::int64_t, 18> state{};
    for (std::size_t n = 0; n < 6; ++n) {
        state[3 * n] = node_[n].stock;
        state[3 * n + 1] = node_[n].onRoad;
        state[3 * n + 2] = node_[n].days;
    }
    return state;
}

void PlanSimulation::receiveArrivals()
{
    for (Slot& s : node_) {
        if (s.days <= 0) continue;
        // With a lead time of 3, load() sets days to 2 and the pieces join the stock two steps
        // after their dispatch. A slot already at 0 has nothing on the road and was skipped above.
        if (--s.days != 0) continue;
        s.stock += s.onRoad;
        s.onRoad = 0;
    }
}

// The node's slot takes the new shipment, replacing whatever travelled.
void PlanSimulation::load(std::size_t to, std::size_t link, std::int64_t shipped)
{
    Slot& s = node_[to];
    if (s.onRoad > 0) out_.lostOnRoad += s.onRoad;
    const std::int32_t days = p_->leadTime[link] - 1;
    // A lead time of 1 puts the pieces in stock within the same step, before the day's sales.
    if (days <= 0) {
        s.stock += shipped;
        s.onRoad = 0;
        s.days = 0;
    } else {
        s.onRoad = shipped;
        s.days = days;
    }
    // Charged once a shipment, whatever its size; an order that finds its warehouse empty never
    // gets here and costs nothing.
    orderTicks_ += p_->orderCost[link].ticks();
    check(s.stock);
}

// A short warehouse ships what it has; an empty one ships nothing and clears the slot.
void PlanSimulation::dispatchToShop(std::size_t k, std::int32_t ordered, Supplier w)
{
    if (ordered <= 0) return;
    Slot& from = node_[warehouseNode(w)];
    const std::int64_t left = from.stock - ordered;
    // With 30 in stock, an order of 50 makes left -20, so 30 are shipped and the stock ends at 0.
    const std::int64_t shipped = left > 0 ? ordered : from.stock;
    Slot& to = node_[k];
    if (shipped == 0) {
        if (to.onRoad > 0) out_.lostOnRoad += to.onRoad;
        from.stock = 0;
        to.onRoad = 0;
        to.days = 0;
        return;
    }
    from.stock = left > 0 ? left : 0;
    load(k, shopLink(k, w), shipped);
}

// The factory has no stock limit.
void PlanSimulation::dispatchToWarehouse(Supplier w, std::int32_t ordered)
{
    if (ordered <= 0) return;
    delivered_ += ordered;
    check(delivered_);
    load(warehouseNode(w), factoryLink(w), ordered);
}

void PlanSimulation::sell(const GivenDemand& demand)
{
    const std::int64_t margin = p_->margin().ticks();
    for (std::size_t k = 0; k < 4; ++k) {
        Slot& s = node_[k];
        const std::int64_t d = demand[k];
        // Demand beyond the stock is lost, not carried to the next day, though out_.demand still
        // counts it.
        const std::int64_t sold = s.stock > d ? d : s.stock;
        s.stock -= sold;
        out_.sold += sold;
        out_.demand += d;
        out_.profitTicks += sold * margin;
    }
    check(out_.sold);
}

void PlanSimulation::bookHolding()
{
    for (std::size_t n = 0; n < 6; ++n) {
        const std::int64_t owned = node_[n].stock + node_[n].onRoad;
        // The check must come before the cast to 32 bits below, which would change a count out of
        // range.
        check(owned);
        if (!out_.valid) return;
        holding_[n] = holdingCostAfterDay(holding_[n], static_cast<std::int32_t>(owned), p_->holdingRate[n],
                                          p_->pieceCost, p_->yearDays);
    }
}

void PlanSimulation::check(std::int64_t count)
{
    if (count > countLimit || count < -countLimit) out_.valid = false;
}

PlanOutcome simulatePlan(const PlanProblem& problem, const OrderPlan& plan)
{
    PlanSimulation sim(problem);
    const DayOrders none;
    for (std::size_t t = 0; t < static_cast<std::size_t>(problem.days); ++t) {
        sim.step(t, t < plan.steps.size() ? plan.steps[t] : none);
        if (!sim.valid()) break;
    }
    return sim.outcome();
}

}  // namespace velisca::plan
