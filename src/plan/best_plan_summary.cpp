// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/best_plan_summary.hpp"

#include <algorithm>

#include "model/text_forms.hpp"

namespace velisca::plan {

namespace {

// A figure of summaryLines() of a run by its name.
std::string figure(const DayBook& book, std::string_view name)
{
    // Builds the whole summary for one value and takes the first line of that name; an unknown
    // name yields an empty string, not an error.
    for (const SummaryLine& line : summaryLines(summarize(book, nullptr)))
        if (line.name == name) return line.value;
    return {};
}

// The bound to the cent above it, so that it stays a bound.
Money centAbove(Money amount)
{
    const std::int64_t cent = Money::ticksPerUnit / 100;
    std::int64_t ticks = amount.ticks();
    // The second modulo keeps the remainder non-negative, so a negative amount also rounds
    // upwards: with a cent of 100 ticks, -250 leaves 50 and becomes -200.
    const std::int64_t rest = ((ticks % cent) + cent) % cent;
    if (rest != 0) ticks += cent - rest;
    return Money::fromTicks(ticks);
}

}  // namespace

BestPlanRun playBestPlans(const PlanProblem& problem, BestPlans plans)
{
    BestPlanRun run;
    run.best = std::make_unique<PlayedPlan>(problem, plans.best.plan);
    run.withoutLosses = std::make_unique<PlayedPlan>(problem, plans.withoutLosses.plan);
    run.figures = runFigures(run.best->book());
    // Moved last, because both replays above still read their orders from `plans`.
    run.plans = std::move(plans);
    return run;
}

std::optional<Money> shareOfBest(Money profit, Money best)
{
    if (best.ticks() <= 0) return std::nullopt;
    // profit ÷ best × 100, in cents of a percent.
    const __int128 scaled = static_cast<__int128>(profit.ticks()) * 10000;
    const __int128 d = best.ticks();
    __int128 q = scaled / d, r = scaled % d;
    // Division truncates towards zero; this turns it into a floor with r in [0, d), which the
    // rounding below relies on for a loss.
    if (r < 0) {
        --q;
        r += d;
    }
    // A profit of 1 on a best of 32 gives 312.5 and stays at 312, or 3.12 percent; 3 on 32 gives
    // 937.5 and goes to 938.
    if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
    return Money::fromTicks(static_cast<std::int64_t>(q * 100));
}

std::vector<SummaryLine> bestPlanLines(const BestPlanRun& run, const DayBook& player)
{
    std::vector<SummaryLine> lines;
    const Money best = run.best->profit();
    lines.push_back({"Profitto_migliore", profitText(best).str()});
    // Without a bound the line stays, with an empty value, so the order of the lines holds.
    lines.push_back({"limite_migliore", run.plans.best.bound ? moneyText(centAbove(*run.plans.best.bound)).str() : ""});
    lines.push_back({"livello_servizio_migliore", figure(run.best->book(), "livello_servizio")});
    const RunFigures mine = runFigures(player);
    // A book without a profit figure counts as profit 0, so its share is 0 rather than blank.
    const auto share = shareOfBest(mine.profit.value_or(Money()), best);
    lines.push_back({"quota_del_migliore", share ? moneyText(*share).str() : ""});
    lines.push_back({"Profitto_migliore_senza_perdite", profitText(run.withoutLosses->profit()).str()});
    return lines;
}

}  // namespace velisca::plan
