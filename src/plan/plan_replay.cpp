// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_replay.hpp"

#include "advice/confirmation.hpp"
#include "model/day_step.hpp"
#include "model/headless_host.hpp"

namespace velisca::plan {

// Plays a plan through the game itself: the constructor confirms the scenario, then types each
// day's orders on the board before playing that day with its given demand, and the profit is read
// from the board this leaves.
void typeOrders(Board& board, const DayOrders& orders)
{
    for (const NodeValues& node : allNodes) board.setWhole(node.ordine, orders.ordine[nodeIndex(node.node)]);
    for (std::size_t k = 0; k < shops.size(); ++k)
        board.setText(shops[k].mag, orders.mag[k] == Supplier::Ma ? "A" : "B");
}

PlayedPlan::PlayedPlan(const PlanProblem& problem, const OrderPlan& plan)
    : host_(std::make_unique<HeadlessHost>()), game_(std::make_unique<Game>(*host_))
{
    game_->scenario = problem.scenario;
    confermaClick(*game_);
    const DayOrders none;
    for (std::size_t t = 0; t < static_cast<std::size_t>(problem.days); ++t) {
        // Orders are typed afresh every day, so a plan of 3 steps over 5 days plays the last two
        // with default orders; steps beyond the run are ignored.
        typeOrders(game_->board, t < plan.steps.size() ? plan.steps[t] : none);
        playQuietDay(*game_, problem.demand[t]);
    }
}

PlayedPlan::~PlayedPlan() = default;

Money PlayedPlan::profit() const
{
    const Board& board = game_->board;
    return board.money(BoardKey::Ric_TN) - board.money(BoardKey::Acq_TN) - board.money(BoardKey::Ord_TN) -
           board.money(BoardKey::Mant_TN);
}

}  // namespace velisca::plan
