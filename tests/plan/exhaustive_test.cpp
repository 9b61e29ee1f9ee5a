// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "advice/confirmation.hpp"
#include "model/day_step.hpp"
#include "model/headless_host.hpp"
#include "plan/best_plan.hpp"
#include "plan/echelon_bound.hpp"
#include "plan/plan_replay.hpp"
#include "plan/plan_simulator.hpp"

namespace velisca::plan {
namespace {

// Every plan of a small run, played through the game's own day step: a search over every order
// each step could carry, merged where two plans reach the same board (what is left to earn
// depends on the board alone). Only shop 1 meets customers; shop 2 may still take any part of
// a warehouse's stock, to hold it for less or to throw it away, or clear its own shipment with
// an order to an empty warehouse. Shops 3 and 4 order at a price no holding saved can repay.
// A warehouse order larger than the demand left, or one that cannot arrive before the end, can
// only add costs, and a shop order larger than its warehouse's stock ships the same as one
// equal to it, so those are left out. With the demand known, a piece from the factory that is
// never sold only adds holding (the shipment it fills could be smaller, the order that finds
// its warehouse empty would be free), so the chain never holds more than its first stock and
// the demand still to come.
class EveryPlan {
public:
    EveryPlan(const PlanProblem& problem, Losses losses) : p_(problem), losses_(losses), game_(host_)
    {
        game_.scenario = problem.scenario;
        confermaClick(game_);
        game_.twin.reset();
        for (std::int32_t pieces : problem.initialStock) firstStock_ += pieces;
    }

    std::int64_t bestProfit()
    {
        const Board start = game_.board;
        return best(0, start);
    }

private:
    static Money profitOf(const Board& b)
    {
        return b.money(BoardKey::Ric_TN) - b.money(BoardKey::Acq_TN) - b.money(BoardKey::Ord_TN) -
               b.money(BoardKey::Mant_TN);
    }

    std::vector<std::int32_t> stateOf(std::size_t t, const Board& b) const
    {
        std::vector<std::int32_t> key{static_cast<std::int32_t>(t)};
        for (const NodeValues& n : allNodes) {
            key.push_back(b.whole(n.Pos));
            key.push_back(b.whole(n.inv));
            key.push_back(b.whole(n.gg));
        }
        return key;
    }

    std::int64_t demandLeft(std::size_t from) const
    {
        std::int64_t left = 0;
        for (std::size_t t = from; t < p_.demand.size(); ++t) left += p_.demand[t][0];
        return left;
    }

    // The most that steps t.. can still add to the profit, from the board b.
    std::int64_t best(std::size_t t, const Board& b)
    {
        if (t == static_cast<std::size_t>(p_.days)) return 0;
        const auto key = stateOf(t, b);
        if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
        const std::int64_t before = profitOf(b).ticks();
        std::int64_t most = INT64_MIN;
        std::array<std::int32_t, 2> warehouseMost{};
        for (Supplier w : suppliers)
            if (static_cast<std::int32_t>(t) + p_.leadTime[factoryLink(w)] - 1 < p_.days)
                warehouseMost[at(w)] = static_cast<std::int32_t>(demandLeft(t));
        // The chain never holds more than its first stock and the demand to come.
        std::int32_t room = firstStock_ + static_cast<std::int32_t>(demandLeft(t));
        for (const NodeValues& n : allNodes) room -= b.whole(n.Pos) + b.whole(n.inv);
        room = std::max(room, 0);
        std::vector<std::pair<std::int32_t, Supplier>> shopOrders{{0, Supplier::Ma}};
        for (Supplier w : suppliers) {
            // At most what the warehouse holds once today's arrival is in.
            const NodeValues& own = warehouses[at(w)].own;
            const std::int32_t stock = b.whole(own.Pos) + (b.whole(own.gg) == 1 ? b.whole(own.inv) : 0);
            for (std::int32_t q = 1; q <= std::max(1, stock); ++q) shopOrders.push_back({q, w});
        }
        for (const auto& [q1, w1] : shopOrders)
            for (const auto& [q2, w2] : shopOrders)
                for (std::int32_t qa = 0; qa <= std::min(warehouseMost[0], room); ++qa)
                    for (std::int32_t qb = 0; qb <= std::min(warehouseMost[1], room - qa); ++qb) {
                        DayOrders orders;
                        orders.ordine = {q1, q2, 0, 0, qa, qb};
                        orders.mag = {w1, w2, Supplier::Ma, Supplier::Ma};
                        game_.board = b;
                        typeOrders(game_.board, orders);
                        playQuietDay(game_, p_.demand[t]);
                        bool lost = false;
                        for (std::int32_t pieces : game_.day.persiInViaggio) lost |= pieces > 0;
                        if (lost && losses_ == Losses::none) continue;
                        const Board after = game_.board;
                        const std::int64_t gained = profitOf(after).ticks() - before;
                        most = std::max(most, gained + best(t + 1, after));
                    }
        memo_[key] = most;
        return most;
    }

    const PlanProblem& p_;
    Losses losses_;
    HeadlessHost host_;
    Game game_;
    std::int32_t firstStock_ = 0;
    std::map<std::vector<std::int32_t>, std::int64_t> memo_;
};

// The same search on the planner's quick simulation of the game's rules, which the test above
// and the simulator's own tests match to the game's day step, one node's order at a time in the
// game's order, merged after each: fast enough for runs of up to a dozen days.
class EveryPlanQuickly {
public:
    EveryPlanQuickly(const PlanProblem& problem, Losses losses) : p_(problem), losses_(losses)
    {
        for (std::int32_t pieces : problem.initialStock) firstStock_ += pieces;
    }

    std::int64_t bestProfit() { return fromStep(0, PlanSimulation(p_)); }

private:
    // The stages of a step that the search chooses: shop 1's order, shop 2's, then A's and B's.
    static constexpr std::array<std::size_t, 4> chosen{0, 1, 4, 5};

    std::int64_t demandLeft(std::int32_t from) const
    {
        std::int64_t left = 0;
        for (std::size_t t = static_cast<std::size_t>(std::max(from, 0)); t < p_.demand.size(); ++t)
            left += p_.demand[t][0];
        return left;
    }

    std::int64_t fromStep(std::size_t t, PlanSimulation sim)
    {
        if (t == static_cast<std::size_t>(p_.days)) return 0;
        sim.receiveArrivals();
        return choose(t, 0, sim);
    }

    // The orders a node may type at this stage of step t.
    std::vector<std::pair<std::int32_t, Supplier>> ordersOf(std::size_t t, std::size_t node,
                                                            const std::array<std::int64_t, 18>& nodes) const
    {
        std::vector<std::pair<std::int32_t, Supplier>> orders{{0, Supplier::Ma}};
        const auto T = static_cast<std::int32_t>(t);
        if (node < 4) {
            // Up to all the warehouse holds now; an order to an empty one clears the shipment.
            for (Supplier w : suppliers) {
                const auto stock = static_cast<std::int32_t>(nodes[3 * warehouseNode(w)]);
                for (std::int32_t q = 1; q <= std::max(1, stock); ++q) orders.push_back({q, w});
            }
            return orders;
        }
        // No factory order brings more than shop 1 can still sell once it is there, nor more
        // than the chain can still sell with its first stock.
        const Supplier w = node == warehouseNode(Supplier::Ma) ? Supplier::Ma : Supplier::Mb;
        auto shopLag = [&](Supplier from) { return std::max(p_.leadTime[shopLink(0, from)] - 1, 0); };
        const std::int32_t reach = T + std::max(p_.leadTime[factoryLink(w)] - 1, 1);
        if (reach >= p_.days) return orders;
        std::int64_t inChain = 0;
        for (std::size_t n = 0; n < 6; ++n) inChain += nodes[3 * n] + nodes[3 * n + 1];
        const std::int64_t most = std::min(demandLeft(reach + std::min(shopLag(Supplier::Ma), shopLag(Supplier::Mb))),
                                           firstStock_ + demandLeft(T) - inChain);
        for (std::int32_t q = 1; q <= most; ++q) orders.push_back({q, w});
        return orders;
    }

    std::int64_t choose(std::size_t t, std::size_t stage, const PlanSimulation& sim)
    {
        const PlanOutcome before = sim.outcome();
        if (stage == chosen.size()) {
            PlanSimulation after = sim;
            after.sellAndHold(t);
            return after.outcome().profitTicks - before.profitTicks + fromStep(t + 1, after);
        }
        const std::array<std::int64_t, 18> nodes = sim.nodes();
        std::array<std::int64_t, 20> key{};
        std::copy(nodes.begin(), nodes.end(), key.begin());
        key[18] = static_cast<std::int64_t>(t);
        key[19] = static_cast<std::int64_t>(stage);
        if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
        std::int64_t most = INT64_MIN;
        for (const auto& [q, w] : ordersOf(t, chosen[stage], nodes)) {
            PlanSimulation after = sim;
            after.dispatch(chosen[stage], q, w);
            const PlanOutcome out = after.outcome();
            if (losses_ == Losses::none && out.lostOnRoad > before.lostOnRoad) continue;
            most = std::max(most, out.profitTicks - before.profitTicks + choose(t, stage + 1, after));
        }
        memo_[key] = most;
        return most;
    }

    const PlanProblem& p_;
    Losses losses_;
    std::int64_t firstStock_ = 0;
    std::map<std::array<std::int64_t, 20>, std::int64_t> memo_;
};

// A small chain where every cost counts: dear holding, short lead times, one shop with customers.
struct SmallRun {
    std::int32_t days;
    std::uint32_t seed;
    const char* shopHolding = "14";   // the shops' yearly rate, dearer than the warehouses' unless told
    std::uint32_t customerEvery = 2;  // a customer comes on a day with a chance of one in this
    // The warehouses' first stock; by default from the seed.
    const char* stockA = nullptr;
    const char* stockB = nullptr;
};

PlanProblem smallRun(const SmallRun& run)
{
    const auto [days, seed, shopHolding, customerEvery, stockA, stockB] = run;
    Scenario s;
    s.setText(ScenarioKey::TipoVendite, "variabili");
    s.setText(ScenarioKey::venditemax, "1");
    s.setText(ScenarioKey::R_pezzo, "10");
    s.setText(ScenarioKey::C_pezzo, "7");
    for (ScenarioKey key : {ScenarioKey::C_scorte_Ma, ScenarioKey::C_scorte_Mb}) s.setText(key, "9");
    for (const ShopValues& shop : shops) s.setText(shop.own.C_scorte, shopHolding);
    s.setText(ScenarioKey::C_ordine_Ma, "3");
    s.setText(ScenarioKey::C_ordine_Mb, "2");
    s.setText(ScenarioKey::Viaggio_Ma, "2");
    s.setText(ScenarioKey::Viaggio_Mb, "3");
    s.setText(ScenarioKey::viaggio_N1_Ma, "3");
    s.setText(ScenarioKey::viaggio_N1_Mb, "1");
    s.setText(ScenarioKey::viaggio_N2_Ma, "3");
    s.setText(ScenarioKey::viaggio_N2_Mb, "3");
    s.setText(ScenarioKey::C_ordine_N1_Ma, "0,5");
    s.setText(ScenarioKey::C_ordine_N1_Mb, "1,5");
    s.setText(ScenarioKey::C_ordine_N2_Ma, "0,1");
    s.setText(ScenarioKey::C_ordine_N2_Mb, "0,1");
    for (ScenarioKey key : {ScenarioKey::C_ordine_N3_Ma, ScenarioKey::C_ordine_N3_Mb, ScenarioKey::C_ordine_N4_Ma,
                            ScenarioKey::C_ordine_N4_Mb})
        s.setText(key, "1000");
    s.setText(ScenarioKey::Pos_Ma, stockA ? stockA : seed % 2 ? "3" : "0");
    s.setText(ScenarioKey::Pos_Mb, stockB ? stockB : seed % 3 ? "1" : "4");
    s.setText(ScenarioKey::Pos_N1, "1");
    for (ScenarioKey key : {ScenarioKey::Pos_N2, ScenarioKey::Pos_N3, ScenarioKey::Pos_N4}) s.setText(key, "0");
    s.setWhole(ScenarioKey::durata, days);
    std::vector<GivenDemand> demand(static_cast<std::size_t>(days));
    std::uint32_t x = seed * 2654435761u + 1;
    for (GivenDemand& d : demand) {
        x = x * 1103515245u + 12345u;
        d = {(x >> 16) % customerEvery == customerEvery - 1 ? 1 : 0, 0, 0, 0};
    }
    return planProblem(s, std::move(demand));
}

// Four-day runs through the game's own day step (five take ten times as long there): the planner's plans,
// with and without losses, are the best of all, and its bound is never below the best.
TEST(BestPlan, EarnsWhatTheBestOfEveryPlanEarnsOnSmallRuns)
{
    for (const auto& [days, seed] : {std::pair{4, 1u}, std::pair{4, 2u}}) {
        SCOPED_TRACE("days " + std::to_string(days) + ", seed " + std::to_string(seed));
        const PlanProblem problem = smallRun({days, seed});
        PlanOptions options;
        options.seconds = 20;
        const BestPlans plans = findBestPlans(problem, options);
        EXPECT_EQ(plans.withoutLosses.profit.ticks(), EveryPlan(problem, Losses::none).bestProfit());
        const std::int64_t best = EveryPlan(problem, Losses::allowed).bestProfit();
        EXPECT_EQ(plans.best.profit.ticks(), best);
        ASSERT_TRUE(plans.best.bound);
        EXPECT_GE(plans.best.bound->ticks(), best);
        // The echelon bound alone, before any other bound tightens it.
        SearchBudget budget;
        const std::optional<double> echelon = echelonBound(problem, 0, 300, budget).bound;
        ASSERT_TRUE(echelon);
        EXPECT_GE(*echelon * 1e4, static_cast<double>(best));
    }
}

// Five- to twelve-day runs searched whole on the quick simulation: the planner's plans, with and
// without losses, are the best of all, and neither the planner's bound nor the echelon bound
// alone, before any other bound tightens it, is below the best.
TEST(BestPlan, EarnsWhatTheBestOfEveryPlanEarnsOnRunsOfUpToTwelveDays)
{
    // Shops that hold for less than the warehouses, which the bound charges apart, and which may
    // take a warehouse's stock only to hold it; on the longest runs, fewer customers.
    for (const SmallRun& run : {SmallRun{5, 3u}, SmallRun{6, 4u}, SmallRun{7, 5u}, SmallRun{8, 6u},
                                SmallRun{6, 9u, "4"}, SmallRun{7, 10u, "1"}, SmallRun{9, 7u}, SmallRun{10, 8u},
                                SmallRun{10, 16u, "1"}, SmallRun{11, 17u, "14", 3, "1", "1"}, SmallRun{12, 12u, "14", 3},
                                SmallRun{12, 12u, "1", 3, "2", "1"}, SmallRun{12, 13u, "4", 3, "1", "2"}}) {
        SCOPED_TRACE("days " + std::to_string(run.days) + ", seed " + std::to_string(run.seed));
        const PlanProblem problem = smallRun(run);
        PlanOptions options;
        options.seconds = 20;
        const BestPlans plans = findBestPlans(problem, options);
        EXPECT_EQ(plans.withoutLosses.profit.ticks(), EveryPlanQuickly(problem, Losses::none).bestProfit());
        const std::int64_t best = EveryPlanQuickly(problem, Losses::allowed).bestProfit();
        EXPECT_EQ(plans.best.profit.ticks(), best);
        ASSERT_TRUE(plans.best.bound);
        EXPECT_GE(plans.best.bound->ticks(), best);
        SearchBudget budget;
        const std::optional<double> echelon = echelonBound(problem, 0, 300, budget).bound;
        ASSERT_TRUE(echelon);
        EXPECT_GE(*echelon * 1e4, static_cast<double>(best));
    }
}

}  // namespace
}  // namespace velisca::plan
