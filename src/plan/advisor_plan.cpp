// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/advisor_plan.hpp"

#include "advice/advisor.hpp"
#include "advice/confirmation.hpp"
#include "model/day_step.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "plan/plan_replay.hpp"

namespace velisca::plan {

namespace {

DayOrders typedOrders(const Board& board)
{
    DayOrders orders;
    for (const NodeValues& node : allNodes) {
        // A box that does not read as a whole number, or reads as 0 or less, orders nothing: "-3"
        // becomes 0.
        const auto typed = tryReadWhole(board.text(node.ordine));
        orders.ordine[nodeIndex(node.node)] = typed && *typed > 0 ? *typed : 0;
    }
    // A picker that does not name Mb counts as Ma, so each shop has a supplier in the plan.
    for (std::size_t k = 0; k < shops.size(); ++k)
        orders.mag[k] = picks(board, shops[k].mag, Supplier::Mb) ? Supplier::Mb : Supplier::Ma;
    return orders;
}

}  // namespace

OrderPlan advisorPlan(const PlanProblem& problem)
{
    HeadlessHost host;
    Game game(host);
    game.scenario = problem.scenario;
    confermaClick(game);
    OrderPlan plan;
    for (std::size_t t = 0; t < static_cast<std::size_t>(problem.days); ++t) {
        // Where the advice raises a GameError the day still goes on, with whatever the boxes then
        // hold. An error from playQuietDay is not caught here and ends the plan.
        try {
            suggerimentoClick(game);
        } catch (const GameError&) {
        }
        plan.steps.push_back(typedOrders(game.board));
        // The day is played as the plan will be: every box as the plan types it.
        typeOrders(game.board, plan.steps.back());
        playQuietDay(game, problem.demand[t]);
    }
    return plan;
}

}  // namespace velisca::plan
