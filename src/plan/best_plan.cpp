// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/best_plan.hpp"

#include <algorithm>
#include <cmath>

#include "plan/advisor_plan.hpp"
#include "plan/echelon_bound.hpp"
#include "plan/plan_model.hpp"
#include "plan/plan_replay.hpp"
#include "plan/plan_simulator.hpp"
#include "plan/sales_bound.hpp"
#include "plan/start_plans.hpp"

namespace velisca::plan {

namespace {

using Clock = std::chrono::steady_clock;

// The longest run the solver searches whole for its best integer plan; longer runs take their
// bound from its relaxation and their plan from the search.
constexpr std::int32_t mipDays = 45;
// The longest run whose model under the game's own rules, goods lost on the road included, the
// solver searches whole: its plan starts the search with losses allowed, its bound may be tighter.
constexpr std::int32_t gameMipDays = 45;
// Rounds of the echelon bound's search for the prices where shops and warehouses agree, the
// shares of the holding it charges the warehouses, and the gap that needs no second try.
constexpr int echelonIterations = 300;
constexpr std::array<double, 3> echelonShares{1.0, 0.0, 0.75};
constexpr double closeEnough = 0.003;
// Rounds of shops and warehouses planning in turn.
constexpr int coordinationRounds = 12;

bool acceptable(const PlanOutcome& out, Losses losses)
{
    return out.valid && (losses == Losses::allowed || out.lostOnRoad == 0);
}

// The better of two plans under the rules; the first on a tie.
const OrderPlan& better(const PlanProblem& p, const OrderPlan& a, const OrderPlan& b, Losses losses)
{
    const PlanOutcome x = simulatePlan(p, a), y = simulatePlan(p, b);
    if (!acceptable(y, losses)) return a;
    if (!acceptable(x, losses)) return b;
    return y.profitTicks > x.profitTicks ? b : a;
}

// The work of the search's own phases, in the seconds they take the development machine at a
// load of 2 to 3: a round of the echelon bound solves every node's lot sizing, in time that grows
// with the square of the days; a plan measured is replayed over its days.
constexpr double secondsAnEchelonRoundAndDaySquared = 4.3e-8;
constexpr double secondsAPlanMeasuredAndDay = 7e-8;
// The shares of the work of the echelon bound's first search and of each later one, and of the
// plan-by-plan search without losses and with them, within the phases' shares of the time.
constexpr double workShareFirstEchelon = 0.12;
constexpr double workShareLaterEchelon = 0.06;
constexpr double workSharePolish = 0.08;
constexpr double workShareLosses = 0.1;

// The solver's shares of the search's time, counted as its work: the model without losses, the
// game's own model without losses when a shop holds for less, the game's own model, and the
// relaxation that bounds it. Work a model leaves passes to the next. Together some three fifths
// of the time limit, so that the time limit rarely ends a model before its work does.
constexpr double solverShareNoLosses = 0.15;
constexpr double solverShareGameWithoutLosses = 0.08;
constexpr double solverShareGame = 0.35;
constexpr double solverShareBound = 0.04;

SearchBudget phase(const PlanOptions& options, Clock::time_point start, double share, std::int64_t evaluations)
{
    SearchBudget budget;
    budget.deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds * share));
    budget.cancelled = options.cancelled;
    budget.evaluationsLeft = evaluations;
    return budget;
}

double workSeconds(const PlanOptions& options) { return options.workSeconds.value_or(options.seconds); }

// The rounds of an echelon bound's search that its share of the work allows, at least one.
int echelonRounds(const PlanOptions& options, const PlanProblem& p, double share)
{
    const double days = std::max(1.0, static_cast<double>(p.days));
    const double rounds = share * workSeconds(options) / (secondsAnEchelonRoundAndDaySquared * days * days);
    return static_cast<int>(std::clamp(rounds, 1.0, static_cast<double>(echelonIterations)));
}

// The plans a plan-by-plan search may measure: half the search's own limit, or fewer when its
// share of the work allows fewer.
std::int64_t planEvaluations(const PlanOptions& options, const PlanProblem& p, double share)
{
    const double days = std::max(1.0, static_cast<double>(p.days));
    const double plans = share * workSeconds(options) / (secondsAPlanMeasuredAndDay * days);
    return static_cast<std::int64_t>(std::clamp(plans, 1.0, static_cast<double>(options.evaluations / 2)));
}

PlanWithBound measured(const PlanProblem& p, OrderPlan plan, std::optional<double> bound)
{
    PlanWithBound result;
    const PlayedPlan played(p, plan);
    result.profit = played.profit();
    const PlanOutcome out = simulatePlan(p, plan);
    result.sold = out.sold;
    result.demand = out.demand;
    result.lostOnRoad = out.lostOnRoad;
    result.plan = std::move(plan);
    if (bound && p.ordinaryCosts()) {
        // A bound below a plan that the game played is only the solver's tolerance.
        const auto ticks = static_cast<std::int64_t>(std::ceil(*bound * Money::ticksPerUnit));
        result.bound = Money::fromTicks(std::max(ticks, result.profit.ticks()));
    }
    return result;
}

// True when some shop holds a piece for less than one of the warehouses.
bool shopsHoldForLess(const PlanProblem& p)
{
    for (std::size_t k = 0; k < 4; ++k)
        for (Supplier w : suppliers)
            if (p.holdingRate[k] < p.holdingRate[warehouseNode(w)]) return true;
    return false;
}

}  // namespace

std::optional<double> PlanWithBound::gap() const
{
    if (!bound) return std::nullopt;
    const double b = static_cast<double>(bound->ticks());
    if (b <= 0) return bound->ticks() == profit.ticks() ? std::optional<double>(0.0) : std::nullopt;
    return std::max(0.0, (b - static_cast<double>(profit.ticks())) / b);
}

BestPlans findBestPlans(const PlanProblem& p, const PlanOptions& options)
{
    const Clock::time_point start = Clock::now();
    BestPlans result;
    const OrderPlan advisor = advisorPlan(p);
    result.advisorProfit = Money::fromTicks(simulatePlan(p, advisor).profitTicks);
    auto profitOf = [&](const OrderPlan& plan) {
        const PlanOutcome out = simulatePlan(p, plan);
        return acceptable(out, Losses::none) ? out.profitTicks : INT64_MIN;
    };

    // Starts without losses: the advisor's plan, the best cover plan, the plans the bound's
    // shops make at its best prices and, for a run short enough, the solver's own plan, which
    // on a proof is the best there is.
    OrderPlan noLoss = better(p, advisor, coverPlan(p, bestCoverRule(p, profitOf)), Losses::none);
    // The players' own orders on this demand: however short the search, none of them ends above it.
    for (const OrderPlan& played : options.starts) noLoss = better(p, noLoss, played, Losses::none);
    std::optional<double> noLossBound, lossBound;
    auto tighter = [](std::optional<double>& bound, std::optional<double> other) {
        if (other && (!bound || *other < *bound)) bound = other;
    };
    // The echelon bound with the warehouses charged for their stock, then, while the gap is
    // still wide, with the shops charged for their lots; the shops' plans of each are starts.
    for (const double share : echelonShares) {
        const double known = static_cast<double>(simulatePlan(p, noLoss).profitTicks) / Money::ticksPerUnit;
        if (noLossBound && *noLossBound - known <= closeEnough * std::abs(*noLossBound)) break;
        const bool first = share == echelonShares[0];
        SearchBudget echelonBudget = phase(options, start, first ? 0.3 : 0.5, INT64_MAX);
        const int rounds = echelonRounds(options, p, first ? workShareFirstEchelon : workShareLaterEchelon);
        const EchelonResult echelon = echelonBound(p, known, rounds, echelonBudget, share);
        tighter(noLossBound, echelon.bound);
        const SearchBudget starts = phase(options, start, 0.6, INT64_MAX);
        for (const auto& shops : echelon.shopPlans) {
            if (starts.exhausted()) break;
            noLoss = better(p, noLoss, planOfShops(p, shops), Losses::none);
        }
    }
    lossBound = noLossBound;
    const SearchBudget starts = phase(options, start, 0.6, INT64_MAX);
    for (const OrderPlan& plan : coordinatedPlans(p, noLoss, coordinationRounds, starts))
        noLoss = better(p, noLoss, plan, Losses::none);
    noLoss = bestCyclePlan(p, noLoss, profitOf, starts);
    bool optimal = false;
    // A shop that holds for less than a warehouse may take stock only to hold it, which the
    // faster model leaves out: its plan is then only a start, and the game's own model decides.
    const bool holdingAtShopsPays = shopsHoldForLess(p);
    // The solver's work, handed to each model in turn; what one leaves passes to the next.
    const double solverSeconds = workSeconds(options);
    double solverLeft = 0;
    auto solverPhase = [&](double deadline, double share) {
        SearchBudget budget = phase(options, start, deadline, INT64_MAX);
        solverLeft += share * solverSeconds;
        budget.solverSecondsLeft = solverLeft;
        return budget;
    };
    auto solved = [&](const SearchBudget& budget) { solverLeft = std::max(budget.solverSecondsLeft, 0.0); };
    if (p.days <= mipDays) {
        SearchBudget modelBudget = solverPhase(0.45, solverShareNoLosses);
        const ModelResult model = solveModel(p, ModelRules::noLosses, modelBudget, false);
        solved(modelBudget);
        if (model.plan) noLoss = better(p, noLoss, *model.plan, Losses::none);
        if (!holdingAtShopsPays) {
            tighter(noLossBound, model.bound);
            optimal = model.optimal;
        }
    }
    if (p.days <= gameMipDays && holdingAtShopsPays) {
        SearchBudget gameBudget = solverPhase(0.55, solverShareGameWithoutLosses);
        const ModelResult game = solveModel(p, ModelRules::gameWithoutLosses, gameBudget, false);
        solved(gameBudget);
        if (game.plan) noLoss = better(p, noLoss, *game.plan, Losses::none);
        tighter(noLossBound, game.bound);
        optimal = game.optimal;
    }
    if (!optimal) {
        SearchBudget polish = phase(options, start, 0.7, planEvaluations(options, p, workSharePolish));
        noLoss = improvePlan(p, noLoss, Losses::none, polish);
    }

    // With losses allowed: the plan without losses may still gain by throwing goods away.
    // For a run short enough the game's own model, goods lost on the road included, gives a
    // second start and, on a proof, the best there is; the relaxation's bound may still be
    // tighter. The search goes on from each start, which may lead it to a different plan.
    std::vector<OrderPlan> lossStarts{better(p, noLoss, advisor, Losses::allowed)};
    if (p.days <= gameMipDays) {
        SearchBudget gameBudget = solverPhase(0.9, solverShareGame);
        const ModelResult game = solveModel(p, ModelRules::game, gameBudget, false);
        solved(gameBudget);
        if (game.plan && *game.plan != lossStarts.front()) lossStarts.push_back(*game.plan);
        tighter(lossBound, game.bound);
    }
    if (p.days <= mipDays) {
        SearchBudget lossBudget = solverPhase(0.95, solverShareBound);
        tighter(lossBound, solveModel(p, ModelRules::throwAtWarehouses, lossBudget, true).bound);
    }
    OrderPlan best = lossStarts.front();
    for (const OrderPlan& from : lossStarts) {
        SearchBudget losses = phase(options, start, 1.0, planEvaluations(options, p, workShareLosses));
        best = better(p, best, improvePlan(p, from, Losses::allowed, losses), Losses::allowed);
    }
    for (const OrderPlan& played : options.starts) best = better(p, best, played, Losses::allowed);

    // Without a bound in time, the sales alone bound the profit.
    if (!lossBound) lossBound = salesBound(p);
    if (!noLossBound) noLossBound = lossBound;
    result.stoppedEarly = (options.cancelled && options.cancelled->load()) ||
                          Clock::now() - start > std::chrono::duration<double>(options.seconds);
    result.withoutLosses = measured(p, std::move(noLoss), noLossBound);
    result.best = measured(p, better(p, result.withoutLosses.plan, best, Losses::allowed), lossBound);
    return result;
}

}  // namespace velisca::plan
