// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/local_search.hpp"

#include <algorithm>
#include <limits>

#include "plan/plan_simulator.hpp"

namespace velisca::plan {

namespace {

// Climbs from a start plan by trying one change at a time. Each trial edits plan_ in place and
// gives keepIfBetter() the first step it touched; that simulates from the state stored before this
// step, then keeps the edit or calls the caller's undo. states_[t] is the simulation before step t
// and value_ the worth of plan_, so both must match plan_ whenever a trial begins. run() sweeps
// the six nodes, then the emptying of warehouses, until a sweep gains nothing or the budget ends.
constexpr std::int64_t unacceptable = std::numeric_limits<std::int64_t>::min();
// An order above the stock ships what the warehouse has, so this asks for all of it and still fits
// in 32 bits.
constexpr std::int32_t shipEverything = 1'000'000'000;

class Search {
public:
    Search(const PlanProblem& p, OrderPlan plan, Losses losses, SearchBudget& budget)
        : p_(p), plan_(std::move(plan)), losses_(losses), budget_(budget), H_(static_cast<std::size_t>(p.days))
    {
        // A shorter plan is padded with steps without orders, a longer one is cut to the run.
        plan_.steps.resize(H_);
        // One state more than there are steps: states_[0] is the start, states_[H_] the end of the
        // run.
        states_.assign(H_ + 1, PlanSimulation(p));
        replayFrom(0);
        value_ = valueOf(states_[H_]);
    }

    OrderPlan run()
    {
        bool improved = true;
        while (improved && !budget_.exhausted()) {
            improved = false;
            for (std::size_t n = 0; n < 6 && !budget_.exhausted(); ++n) improved |= improveNode(n);
            if (losses_ == Losses::allowed && !budget_.exhausted()) improved |= tryEmptyingWarehouses();
        }
        return std::move(plan_);
    }

private:
    // With Losses::none a plan that loses goods scores as low as an invalid one, so from such a
    // start the first change that gives an acceptable plan is kept, whatever it earns.
    std::int64_t valueOf(const PlanSimulation& end) const
    {
        const PlanOutcome out = end.outcome();
        if (!out.valid || (losses_ == Losses::none && out.lostOnRoad > 0)) return unacceptable;
        return out.profitTicks;
    }

    // Needs states_[t0] to be right already; the states before it stay valid because no order
    // before t0 has changed.
    void replayFrom(std::size_t t0)
    {
        for (std::size_t t = t0; t < H_; ++t) {
            states_[t + 1] = states_[t];
            states_[t + 1].step(t, plan_.steps[t]);
        }
    }

    // The plan as it stands changed from step t0 on: kept when it earns more, else undone by
    // the caller through `undo`.
    template <typename Undo>
    bool keepIfBetter(std::size_t t0, Undo undo)
    {
        --budget_.evaluationsLeft;
        // The trial runs on a copy, so a refused change leaves states_ untouched and undo has only
        // plan_ to restore.
        PlanSimulation sim = states_[t0];
        for (std::size_t t = t0; t < H_ && sim.valid(); ++t) sim.step(t, plan_.steps[t]);
        const std::int64_t value = valueOf(sim);
        // Strictly more: a change of equal worth is undone, so the search cannot circle among
        // equal plans.
        if (value > value_) {
            value_ = value;
            replayFrom(t0);
            return true;
        }
        undo();
        return false;
    }

    std::int32_t& order(std::size_t t, std::size_t n) { return plan_.steps[t].ordine[n]; }

    std::vector<std::size_t> ordersOf(std::size_t n) const
    {
        std::vector<std::size_t> steps;
        for (std::size_t t = 0; t < H_; ++t)
            if (plan_.steps[t].ordine[n] > 0) steps.push_back(t);
        return steps;
    }

    // Coarse steps first, each repeated while it pays. From 10 pieces, +64 tries 74, while −64
    // would give −54 and is not tried; the order never reaches 0 here, as dropping it is a trial
    // of its own in improveOrder().
    bool changeQuantity(std::size_t t, std::size_t n)
    {
        bool any = false;
        for (std::int32_t delta : {64, 32, 16, 8, 4, 2, 1}) {
            for (int sign : {1, -1}) {
                while (!budget_.exhausted()) {
                    const std::int32_t before = order(t, n);
                    const std::int32_t after = before + sign * delta;
                    if (after <= 0) break;
                    order(t, n) = after;
                    if (!keepIfBetter(t, [&] { order(t, n) = before; })) break;
                    any = true;
                }
            }
        }
        return any;
    }

    bool move(std::size_t from, std::size_t to, std::size_t n)
    {
        if (to >= H_ || plan_.steps[to].ordine[n] > 0) return false;
        const DayOrders savedFrom = plan_.steps[from], savedTo = plan_.steps[to];
        // The target step has no order, so the swap also leaves 0 behind at the old step.
        std::swap(order(from, n), order(to, n));
        if (n < 4) plan_.steps[to].mag[n] = savedFrom.mag[n];
        // The replay has to begin at the earlier of the two steps, since both change.
        return keepIfBetter(std::min(from, to), [&] {
            plan_.steps[from] = savedFrom;
            plan_.steps[to] = savedTo;
        });
    }

    // Returns at the first change that pays, after which the order at t may be gone or elsewhere,
    // so the caller must list the orders again. A refused trial puts everything back, so the next
    // one starts from the same plan.
    bool improveOrder(std::size_t t, std::size_t n, std::size_t next)
    {
        const DayOrders saved = plan_.steps[t];
        // Dropped.
        order(t, n) = 0;
        if (keepIfBetter(t, [&] { plan_.steps[t] = saved; })) return true;
        // From the other warehouse.
        if (n < 4) {
            plan_.steps[t].mag[n] = saved.mag[n] == Supplier::Ma ? Supplier::Mb : Supplier::Ma;
            if (keepIfBetter(t, [&] { plan_.steps[t] = saved; })) return true;
        }
        for (std::size_t shift : {1u, 2u, 3u}) {
            // The steps are unsigned, so t − shift is guarded here; move() itself refuses a step
            // past the end.
            if (t >= shift && move(t, t - shift, n)) return true;
            if (move(t, t + shift, n)) return true;
        }
        // Merged with the next order, or split in two.
        if (next < H_) {
            const DayOrders savedNext = plan_.steps[next];
            // The merged order keeps the step and warehouse of the earlier one.
            order(t, n) = saved.ordine[n] + savedNext.ordine[n];
            order(next, n) = 0;
            if (keepIfBetter(t, [&] {
                    plan_.steps[t] = saved;
                    plan_.steps[next] = savedNext;
                }))
                return true;
        }
        const std::size_t end = std::min(next, H_);
        // Halfway to the next order, or to the end of the run. With t = 4, next = 10 and 9 pieces,
        // 4 stay at step 4 and 5 go to step 7.
        const std::size_t middle = t + (end - t) / 2;
        if (middle > t && order(middle, n) == 0 && saved.ordine[n] > 1) {
            const DayOrders savedMiddle = plan_.steps[middle];
            order(t, n) = saved.ordine[n] / 2;
            order(middle, n) = saved.ordine[n] - saved.ordine[n] / 2;
            if (n < 4) plan_.steps[middle].mag[n] = saved.mag[n];
            if (keepIfBetter(t, [&] {
                    plan_.steps[t] = saved;
                    plan_.steps[middle] = savedMiddle;
                }))
                return true;
        }
        return changeQuantity(t, n);
    }

    bool improveNode(std::size_t n)
    {
        bool any = false;
        std::vector<std::size_t> steps = ordersOf(n);
        // A first order where there is none.
        if (steps.empty()) {
            // The stride limits the trials on long runs: with 100 steps it is 1 + 3 = 4, so steps
            // 0, 4, 8 and so on are tried.
            for (std::size_t t = 0; t < H_ && !budget_.exhausted(); t += 1 + H_ / 32) {
                // Four times that step's demand, at least one piece so that it counts as an order;
                // the warehouses take the first shop's demand as their size.
                order(t, n) = std::max(1, p_.demand[t][n < 4 ? n : 0] * 4);
                if (keepIfBetter(t, [&] { order(t, n) = 0; })) return true;
            }
            return false;
        }
        for (std::size_t i = 0; i < steps.size() && !budget_.exhausted(); ++i) {
            const std::size_t t = steps[i];
            if (order(t, n) <= 0) continue;
            const std::size_t next = i + 1 < steps.size() ? steps[i + 1] : H_;
            if (improveOrder(t, n, next)) {
                any = true;
                steps = ordersOf(n);
                // The positions may have shifted, so i is found again from the step: the first
                // order at or after t, from which the loop moves on.
                i = static_cast<std::size_t>(std::lower_bound(steps.begin(), steps.end(), t) - steps.begin());
            }
        }
        return any;
    }

    // A warehouse whose stock would only be held sends all of it, or what it would still hold at
    // the end of the run, to a shop, and the next step's order replaces the shipment on the road
    // (from the emptied warehouse, it clears it): the goods are gone.
    bool tryEmptyingWarehouses()
    {
        bool any = false;
        for (std::size_t t = 0; t + 1 < H_ && !budget_.exhausted(); ++t) {
            for (Supplier w : suppliers) {
                for (std::size_t k = 0; k < 4; ++k) {
                    // Read from the end state of the plan as kept so far, so it follows each
                    // change accepted before.
                    const auto leftAtEnd = static_cast<std::int32_t>(states_[H_].nodes()[3 * warehouseNode(w)]);
                    for (const std::int32_t pieces : {shipEverything, leftAtEnd}) {
                        const DayOrders now = plan_.steps[t], then = plan_.steps[t + 1];
                        // Both steps must be free of orders for this shop, as the trial writes
                        // over both.
                        if (pieces <= 0 || now.ordine[k] > 0 || then.ordine[k] > 0) continue;
                        order(t, k) = pieces;
                        plan_.steps[t].mag[k] = w;
                        order(t + 1, k) = 1;
                        plan_.steps[t + 1].mag[k] = w;
                        if (keepIfBetter(t, [&] {
                                plan_.steps[t] = now;
                                plan_.steps[t + 1] = then;
                            }))
                            any = true;
                    }
                }
            }
        }
        return any;
    }

    const PlanProblem& p_;
    OrderPlan plan_;
    Losses losses_;
    SearchBudget& budget_;
    std::size_t H_;
    std::vector<PlanSimulation> states_;
    std::int64_t value_ = unacceptable;
};

}  // namespace

OrderPlan improvePlan(const PlanProblem& problem, OrderPlan start, Losses losses, SearchBudget& budget)
{
    // Search turns days into an unsigned size, so a negative count must not reach it.
    if (problem.days <= 0) return start;
    return Search(problem, std::move(start), losses, budget).run();
}

}  // namespace velisca::plan
