// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/start_plans.hpp"

#include <algorithm>
#include <tuple>

namespace velisca::plan {

namespace {

// Steps between two dispatches to a node over a link, so that the first has arrived.
std::int32_t gapOf(std::int32_t leadTime) { return std::max(leadTime - 1, 1); }

// Plans the orders of one node so that each arrives as the stock runs out and covers `cover`
// days of `need`; `offset` is the steps from a dispatch to the day its pieces can be used.
// Calls order(step, pieces) for each order, steps counted from 0.
template <typename Order>
void coverNeed(const std::vector<std::int64_t>& need, std::int64_t stock, std::int32_t offset, std::int32_t gap,
               std::int32_t cover, Order order)
{
    const auto H = static_cast<std::int32_t>(need.size());
    // Makes last + gap 0 at the start, so that the first order may leave at step 0.
    std::int32_t last = -gap;
    std::int32_t t = 0;
    while (t < H) {
        const auto at = static_cast<std::size_t>(t);
        if (stock >= need[at]) {
            stock -= need[at];
            ++t;
            continue;
        }
        // The latest step that still serves day t, but not before the run starts nor before the
        // previous shipment is in. With offset 2, gap 2 and the last dispatch at 5, a shortage on
        // day 8 gives max(6, 0, 7) = 7, which arrives on day 9.
        const std::int32_t dispatch = std::max({t - offset, 0, last + gap});
        const std::int32_t arrival = dispatch + offset;
        // Pieces arriving after the last day could not be used, and no later order would arrive
        // sooner.
        if (arrival >= H) break;
        // When the shipment comes late, the days before it use up what is left, and t moves on to
        // the arrival; min keeps the stock from going below zero.
        for (; t < arrival; ++t) stock -= std::min(stock, need[static_cast<std::size_t>(t)]);
        // What is left counts towards the cover: with 5 in stock and needs of 6, 4 and 4 over a
        // cover of 3, the order is 9.
        std::int64_t wanted = -stock;
        for (std::int32_t u = arrival; u < std::min(H, arrival + cover); ++u)
            wanted += need[static_cast<std::size_t>(u)];
        if (wanted > 0) {
            order(dispatch, wanted);
            stock += wanted;
            last = dispatch;
        }
        // Moves the loop on even if the cover left day t short; otherwise t would never advance.
        if (stock < need[static_cast<std::size_t>(t)]) {
            stock = 0;
            ++t;
        }
    }
}

// Orders are 32-bit, so a larger sum is capped instead of wrapping round.
std::int32_t pieces(std::int64_t n) { return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)); }

}  // namespace

OrderPlan coverPlan(const PlanProblem& p, const CoverRule& rule)
{
    const auto H = static_cast<std::size_t>(p.days);
    OrderPlan plan;
    plan.steps.assign(H, DayOrders{});
    // Holds, for each warehouse and step, the pieces its shops draw. It is the need that the
    // warehouse pass below covers, which is why the shops must be planned first.
    std::array<std::vector<std::int64_t>, 2> taken{std::vector<std::int64_t>(H), std::vector<std::int64_t>(H)};
    for (std::size_t k = 0; k < 4; ++k) {
        const Supplier w = rule.supplier[k];
        const std::int32_t lead = p.leadTime[shopLink(k, w)];
        std::vector<std::int64_t> need(H);
        for (std::size_t t = 0; t < H; ++t) need[t] = p.demand[t][k];
        // A shop sells after the dispatches of the same step, so its offset is lead - 1 and a lead
        // time of 1 serves the day of the order itself.
        coverNeed(need, p.initialStock[k], std::max(lead - 1, 0), gapOf(lead), std::max(rule.shopDays[k], 1),
                  [&](std::int32_t step, std::int64_t q) {
                      const auto s = static_cast<std::size_t>(step);
                      plan.steps[s].ordine[k] = pieces(q);
                      plan.steps[s].mag[k] = w;
                      taken[at(w)][s] += q;
                  });
    }
    for (Supplier w : suppliers) {
        const std::int32_t lead = p.leadTime[factoryLink(w)];
        // Goods for the shops leave the warehouse at the start of a step, before it receives
        // from the factory anything that arrives at once.
        coverNeed(taken[at(w)], p.initialStock[warehouseNode(w)], gapOf(lead), gapOf(lead),
                  std::max(rule.warehouseDays[at(w)], 1), [&](std::int32_t step, std::int64_t q) {
                      plan.steps[static_cast<std::size_t>(step)].ordine[warehouseNode(w)] = pieces(q);
                  });
    }
    return plan;
}

// Climbs from a first rule by changing one choice at a time and keeping a change as soon as it
// raises the profit. It ends at a rule that these single changes did not improve, or after three
// rounds, so a better combination of changes can be missed.
CoverRule bestCoverRule(const PlanProblem& p, const std::function<std::int64_t(const OrderPlan&)>& profit)
{
    CoverRule rule;
    for (std::size_t k = 0; k < 4; ++k) {
        // The warehouse with the shorter road is the first guess, and a tie goes to Ma.
        rule.supplier[k] =
            p.leadTime[shopLink(k, Supplier::Mb)] < p.leadTime[shopLink(k, Supplier::Ma)] ? Supplier::Mb : Supplier::Ma;
        // Orders can follow each other no faster than the gap, so a shorter cover would leave days
        // unserved between them.
        rule.shopDays[k] = gapOf(p.leadTime[shopLink(k, rule.supplier[k])]);
    }
    for (Supplier w : suppliers) rule.warehouseDays[at(w)] = 2 * gapOf(p.leadTime[factoryLink(w)]);
    std::int64_t best = profit(coverPlan(p, rule));
    auto attempt = [&](CoverRule candidate) {
        const std::int64_t value = profit(coverPlan(p, candidate));
        // Strictly greater, so that equal rules do not replace one another and a round can end
        // unchanged.
        if (value > best) {
            best = value;
            rule = candidate;
        }
    };
    for (int round = 0; round < 3; ++round) {
        const CoverRule before = rule;
        for (std::size_t k = 0; k < 4; ++k) {
            CoverRule other = rule;
            other.supplier[k] = other.supplier[k] == Supplier::Ma ? Supplier::Mb : Supplier::Ma;
            // The other road may be longer: going from a lead time of 3 to one of 5 raises a cover
            // of 2 days to 4.
            other.shopDays[k] = std::max(other.shopDays[k], gapOf(p.leadTime[shopLink(k, other.supplier[k])]));
            attempt(other);
            // Read from rule after the attempt above, which may have switched the supplier.
            const std::int32_t gap = gapOf(p.leadTime[shopLink(k, rule.supplier[k])]);
            for (std::int32_t days = gap; days <= gap + 24; ++days) {
                CoverRule c = rule;
                c.shopDays[k] = days;
                attempt(c);
            }
        }
        for (Supplier w : suppliers) {
            const std::int32_t gap = gapOf(p.leadTime[factoryLink(w)]);
            // Steps of 2 try 41 covers over this wide range instead of 81.
            for (std::int32_t days = gap; days <= gap + 80; days += 2) {
                CoverRule c = rule;
                c.warehouseDays[at(w)] = days;
                attempt(c);
            }
        }
        if (rule == before) break;
    }
    return rule;
}

namespace {

// Before a cycle's first order arrives, each shop sells its own stock, then takes from the
// warehouse nearer to it what it sells until a shipment from the other one can arrive, then
// from the other one what it sells until the cycle's first shipment reaches it, as far as the
// warehouses' first stocks go.
void earlyShipments(const PlanProblem& p, OrderPlan& plan, Supplier w, std::int32_t firstArrival)
{
    const std::int32_t H = p.days;
    std::array<std::int64_t, 2> stock{p.initialStock[4], p.initialStock[5]};
    auto demand = [&](std::int32_t t, std::size_t k) { return p.demand[static_cast<std::size_t>(t)][k]; };
    auto toShop = [&](std::size_t k, Supplier v) { return std::max(p.leadTime[shopLink(k, v)] - 1, 0); };
    std::array<std::int64_t, 4> unmet{};
    for (std::size_t k = 0; k < 4; ++k) {
        // From this day on the cycle's own first shipment serves the shop, so only the demand
        // before it is planned here.
        const std::int32_t end = std::min(H, firstArrival + toShop(k, w));
        const Supplier near = toShop(k, Supplier::Mb) < toShop(k, Supplier::Ma) ? Supplier::Mb : Supplier::Ma;
        const Supplier far = near == Supplier::Ma ? Supplier::Mb : Supplier::Ma;
        // The second shipment waits until the first has arrived, or it would replace it on the
        // road.
        const std::int32_t second = gapOf(p.leadTime[shopLink(k, near)]);
        std::int64_t own = p.initialStock[k];
        std::int32_t day = 0;
        // Stops at the first day the shop cannot serve in full; own keeps the remainder.
        for (; day < end && own >= demand(day, k); ++day) own -= demand(day, k);
        // Each entry is a dispatch step, the warehouse it leaves from and the day, not included,
        // up to which it must last.
        const std::array<std::tuple<std::int32_t, Supplier, std::int32_t>, 2> shipments{
            std::tuple{0, near, std::min(end, second + toShop(k, far))}, std::tuple{second, far, end}};
        for (const auto& [step, from, until] : shipments) {
            if (step >= H) break;
            const std::int32_t arrival = step + toShop(k, from);
            std::int64_t wanted = -own;
            for (std::int32_t t = std::max(day, arrival); t < until; ++t) wanted += demand(t, k);
            // The warehouse stocks are shared, so shops earlier in the loop draw first and later
            // ones get what remains.
            const std::int64_t q = std::min(wanted, stock[at(from)]);
            if (q <= 0) continue;
            DayOrders& d = plan.steps[static_cast<std::size_t>(step)];
            d.ordine[k] = pieces(q);
            d.mag[k] = from;
            stock[at(from)] -= q;
            own = std::max<std::int64_t>(own, 0) + q;
            for (day = std::max(day, arrival); day < end && own >= demand(day, k); ++day) own -= demand(day, k);
        }
        for (std::int32_t t = day; t < end; ++t) unmet[k] += demand(t, k);
        unmet[k] -= std::max<std::int64_t>(own, 0);
    }
    // What the farther warehouse could not give, the nearer one's first shipment brings.
    for (std::size_t k = 0; k < 4; ++k) {
        const Supplier near = toShop(k, Supplier::Mb) < toShop(k, Supplier::Ma) ? Supplier::Mb : Supplier::Ma;
        const std::int64_t extra = std::min(unmet[k], stock[at(near)]);
        DayOrders& d = plan.steps[0];
        // A step holds one order and one supplier for each shop, so the extra can only join an
        // order from the same warehouse or fill an empty box.
        if (extra <= 0 || (d.ordine[k] > 0 && d.mag[k] != near)) continue;
        d.ordine[k] = pieces(d.ordine[k] + extra);
        d.mag[k] = near;
        stock[at(near)] -= extra;
    }
}

OrderPlan cyclePlan(const PlanProblem& p, Supplier w, std::int32_t cycle, std::int32_t offset)
{
    const std::int32_t H = p.days;
    const std::int32_t lag = gapOf(p.leadTime[factoryLink(w)]);
    OrderPlan plan;
    plan.steps.assign(static_cast<std::size_t>(H), DayOrders{});
    earlyShipments(p, plan, w, offset + lag);
    // The warehouse orders at tau and the shops at s, when those pieces arrive. With a factory
    // lead time of 4, a cycle of 5 and offset 0, the factory orders fall on steps 0, 5 and 10 and
    // the shops' on 3, 8 and 13.
    for (std::int32_t tau = offset; tau + lag < H; tau += cycle) {
        const std::int32_t s = tau + lag;
        std::int64_t total = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t toShop = std::max(p.leadTime[shopLink(k, w)] - 1, 0);
            std::int64_t q = 0;
            // The window is shifted by the road to the shop, so successive cycles meet without
            // overlap: with s = 3, a cycle of 5 and toShop 1 it covers days 4 to 8, and the next
            // one 9 to 13.
            for (std::int32_t t = s + toShop; t < std::min(H, s + cycle + toShop); ++t)
                q += p.demand[static_cast<std::size_t>(t)][k];
            if (q <= 0) continue;
            DayOrders& day = plan.steps[static_cast<std::size_t>(s)];
            day.ordine[k] = pieces(q);
            day.mag[k] = w;
            total += q;
        }
        if (total > 0) plan.steps[static_cast<std::size_t>(tau)].ordine[warehouseNode(w)] = pieces(total);
    }
    return plan;
}

}  // namespace

OrderPlan bestCyclePlan(const PlanProblem& p, const OrderPlan& early,
                        const std::function<std::int64_t(const OrderPlan&)>& profit, const SearchBudget& budget)
{
    // Starting from early means the result never measures worse than it.
    OrderPlan best = early;
    std::int64_t most = profit(early);
    for (Supplier w : suppliers) {
        const std::int32_t gap = gapOf(p.leadTime[factoryLink(w)]);
        // A cycle shorter than the gap would replace a factory shipment still travelling. The
        // budget is looked at once a cycle, so all the offsets of a cycle already begun are still
        // measured.
        for (std::int32_t cycle = gap; cycle <= gap + 30 && !budget.exhausted(); ++cycle)
            for (std::int32_t offset = 0; offset < std::min(cycle, p.days); ++offset) {
                OrderPlan plan = cyclePlan(p, w, cycle, offset);
                const std::int64_t value = profit(plan);
                if (value > most) {
                    most = value;
                    best = std::move(plan);
                }
            }
    }
    return best;
}

}  // namespace velisca::plan
