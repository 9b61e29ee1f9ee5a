// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_problem.hpp"

#include <algorithm>
#include <cstdint>

#include "advice/hints.hpp"
#include "model/board.hpp"
#include "model/errors.hpp"
#include "model/run_start.hpp"

namespace velisca::plan {

double PlanProblem::holdingPerPieceDay(std::size_t node) const
{
    return static_cast<double>(holdingRate[node].ticks()) * static_cast<double>(pieceCost.ticks()) /
           (static_cast<double>(yearDays) * static_cast<double>(Money::ticksPerUnit));
}

bool PlanProblem::ordinaryCosts() const
{
    if (price < pieceCost || pieceCost < Money() || yearDays <= 0) return false;
    for (Money rate : holdingRate)
        if (rate < Money()) return false;
    for (Money cost : orderCost)
        if (cost < Money()) return false;
    return true;
}

std::vector<GivenDemand> demandOfRun(const Scenario& scenario, const DayBook* book)
{
    const std::string& kind = scenario.text(ScenarioKey::TipoVendite);
    std::vector<GivenDemand> demand;
    if (kind == demandKind::fisse) {
        const std::int32_t days = std::max(scenario.whole(ScenarioKey::durata), 0);
        // A negative maximum gives the day no demand, as the fixed demand's sale reads it.
        const std::int32_t each = std::max(scenario.whole(ScenarioKey::venditemax), 0);
        demand.assign(static_cast<std::size_t>(days), GivenDemand{each, each, each, each});
    } else if ((kind == demandKind::variabili || kind == demandKind::casuali) && book) {
        DayBook::Reader reader = book->reader();
        DayRow row;
        // The book keeps what each shop sold and missed: together, the demand the day drew
        // (0 on a day that stopped before its sales).
        while (reader.next(row)) {
            GivenDemand day{};
            for (std::size_t k = 0; k < day.size(); ++k)
                day[k] = static_cast<std::int32_t>(
                    std::min<std::int64_t>(INT32_MAX, std::int64_t{row.day.venduti[k]} + row.day.persi[k]));
            demand.push_back(day);
        }
    } else if (kind != demandKind::variabili && kind != demandKind::casuali) {
        const std::int32_t days = std::max(scenario.whole(ScenarioKey::durata), 0);
        demand.assign(static_cast<std::size_t>(days), GivenDemand{});
    }
    return demand;
}

PlanProblem planProblem(const Scenario& scenario, std::vector<GivenDemand> demand)
{
    PlanProblem p;
    p.scenario = scenario;
    // The game's own confirmation on a board of the planner's: its errors are the game's.
    Board board;
    startRun(p.scenario, board);
    computeHints(p.scenario, board);

    const std::int32_t durata = std::max(p.scenario.whole(ScenarioKey::durata), 0);
    if (demand.size() > static_cast<std::size_t>(durata)) demand.resize(static_cast<std::size_t>(durata));
    p.days = static_cast<std::int32_t>(demand.size());
    p.demand = std::move(demand);

    for (const NodeValues& node : allNodes) p.initialStock[DayFacts::at(node.node)] = board.whole(node.Pos);
    for (Supplier w : suppliers) {
        p.leadTime[factoryLink(w)] = p.scenario.whole(warehouse(w).Viaggio);
        p.orderCost[factoryLink(w)] = p.scenario.money(warehouse(w).C_ordine);
        for (std::size_t k = 0; k < shops.size(); ++k) {
            p.leadTime[shopLink(k, w)] = p.scenario.whole(shops[k].viaggio[at(w)]);
            p.orderCost[shopLink(k, w)] = p.scenario.money(shops[k].C_ordine[at(w)]);
        }
    }
    for (const NodeValues& node : allNodes) p.holdingRate[DayFacts::at(node.node)] = p.scenario.money(node.C_scorte);
    p.price = p.scenario.money(ScenarioKey::R_pezzo);
    p.pieceCost = p.scenario.money(ScenarioKey::C_pezzo);
    p.yearDays = p.scenario.whole(ScenarioKey::anno);
    // A year of no days gives the holding charge no meaning, as the day step says.
    if (p.yearDays == 0) failDivisionByZero();
    return p;
}

}  // namespace velisca::plan
