// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/class_best_plans.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <new>
#include <thread>

#include "model/errors.hpp"
#include "plan/best_plan_summary.hpp"
#include "plan/plan_worker.hpp"

namespace velisca::record {

namespace {

// Finds a best plan for each distinct demand of a class and shares it among the games that faced
// it. planClass groups the replayed games, divides the time among threads and gives each group to
// planDemand, which searches on a PlanWorker, replays the result and reads the figures from the
// replay. Threads claim groups through an atomic counter, and a game belongs to a single group, so
// its best is written without a lock. A stop is watched before, during and after a search, and a
// stopped group's result is not handed out.
Scenario scenarioOf(const ScenarioTextsInOrder& texts)
{
    Scenario scenario;
    for (std::size_t i = 0; i < Scenario::size; ++i) scenario.setText(Scenario::key(i), texts[i]);
    return scenario;
}

// The search on a thread of its own, looked at often so that a stop ends it at once; a search
// that runs on past its time by a second (a solver in its root processing) is cancelled.
plan::BestPlans searchBestPlans(const plan::PlanProblem& problem, double seconds, double workSeconds,
                                const std::atomic<bool>* stop, std::vector<plan::OrderPlan> starts)
{
    plan::PlanOptions options;
    options.seconds = seconds;
    options.workSeconds = workSeconds;
    options.starts = std::move(starts);
    plan::PlanWorker worker(problem, options);
    const auto start = std::chrono::steady_clock::now();
    while (!worker.done()) {
        // Cancelling again on later turns does no harm; the loop goes on until the worker reports
        // done, because a cancelled search still delivers its plans.
        if ((stop && stop->load()) ||
            std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds + 1))
            worker.cancel();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return worker.wait();
}

}  // namespace

DemandOfGame demandOfGame(const GameFacts& game)
{
    DemandOfGame of;
    of.scenario = game.scenario;
    // Texts set during the run replace the starting ones, so the grouping in planClass compares
    // scenarios with those changes in place.
    for (const auto& [key, text] : game.textsDuringRun) of.scenario[static_cast<std::size_t>(key)] = text;
    of.demand = game.demand;
    return of;
}

BestOfDemand planDemand(const DemandOfGame& demand, double seconds, double workSeconds, const std::atomic<bool>* stop,
                        std::vector<plan::OrderPlan> starts)
{
    BestOfDemand best;
    try {
        const plan::PlanProblem problem = plan::planProblem(scenarioOf(demand.scenario), demand.demand);
        const plan::BestPlanRun run =
            plan::playBestPlans(problem, searchBestPlans(problem, seconds, workSeconds, stop, std::move(starts)));
        best.profit = run.best->profit();
        // The plan's own figures; the share of it is each game's own.
        for (SummaryLine& line : plan::bestPlanLines(run, run.best->book()))
            if (line.name != "quota_del_migliore") best.figures.push_back(std::move(line));
        best.profitByDay = cumulativeProfit(run.best->book());
    } catch (const GameError& error) {
        // Kept as text, so that one failing demand does not end the planning of the others.
        best.problem = error.message();
    } catch (const std::bad_alloc&) {
        best.problem = "memoria esaurita nel cercare il piano";
    }
    return best;
}

double classPlanSeconds(const std::vector<std::size_t>& days, std::size_t threads)
{
    const std::size_t longest = days.empty() ? 0 : *std::max_element(days.begin(), days.end());
    // Also the case of a class with nothing to plan, where the divisions below would be by zero.
    if (longest == 0 || threads == 0) return plan::PlanOptions().seconds;
    double runs = 0;  // as long as the longest
    for (const std::size_t d : days) runs += double(d) / double(longest);
    // Runs of 30, 30 and 15 days make 2.5 long runs, which two threads need 2 turns for. The small
    // subtraction keeps a rounding error from adding a turn to an exact quotient.
    const double turns = std::max(1.0, std::ceil(runs / double(threads) - 1e-9));
    return std::clamp(classPlanningSeconds / turns, leastPlanSeconds, plan::PlanOptions().seconds);
}

void planClass(std::vector<GameFacts>& games, const DemandPlanned& planned, const std::atomic<bool>* stop,
               std::optional<double> planSeconds)
{
    std::map<DemandOfGame, std::vector<std::size_t>> gamesOf;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (games[i].replayed()) gamesOf[demandOfGame(games[i])].push_back(i);
    // Pointers into the map stay valid while it is unchanged, so the sort moves only them.
    std::vector<const std::pair<const DemandOfGame, std::vector<std::size_t>>*> demands;
    for (const auto& entry : gamesOf) demands.push_back(&entry);
    // The longest runs first, so that the short ones fill the cores' last turns.
    std::stable_sort(demands.begin(), demands.end(),
                     [](const auto* a, const auto* b) { return a->first.demand.size() > b->first.demand.size(); });

    // hardware_concurrency may return 0 when the count is unknown.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min(cores, demands.size());
    std::vector<std::size_t> days;
    for (const auto* demand : demands) days.push_back(demand->first.demand.size());
    const double seconds = planSeconds.value_or(classPlanSeconds(days, threads));
    const double workSeconds = classPlanWork(seconds, threads);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t d = next++; d < demands.size(); d = next++) {
            if (stop && stop->load()) return;
            const auto& [demand, places] = *demands[d];
            std::vector<plan::OrderPlan> starts;
            for (const std::size_t i : places)
                if (games[i].orders) starts.push_back(*games[i].orders);
            auto best =
                std::make_shared<const BestOfDemand>(planDemand(demand, seconds, workSeconds, stop, std::move(starts)));
            if (stop && stop->load()) return;
            for (const std::size_t i : places) games[i].best = best;
            // Called on the thread that planned the group, so calls may overlap and the callback
            // must allow for that.
            if (planned) planned(places, best);
        }
    };
    // The jthreads join when this vector is destroyed, before the locals that work refers to; the
    // calling thread takes a share too, so the count starts at 1.
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
}

}  // namespace velisca::record
