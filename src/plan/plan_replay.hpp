// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "model/game.hpp"
#include "plan/order_plan.hpp"
#include "plan/plan_problem.hpp"

namespace velisca::plan {

// A plan played through the game's own confirmation and day step, as a recorded game would
// be, on a game of its own: every figure of the planned run is the game's. The confirmation
// also starts the advisor's twin on the same demand.
class PlayedPlan {
public:
    PlayedPlan(const PlanProblem& problem, const OrderPlan& plan);
    ~PlayedPlan();
    PlayedPlan(const PlayedPlan&) = delete;
    PlayedPlan& operator=(const PlayedPlan&) = delete;

    const Game& game() const { return *game_; }
    const DayBook& book() const { return game_->book; }
    // The exact profit after the last planned day (0 before the first).
    Money profit() const;

private:
    std::unique_ptr<Host> host_;
    std::unique_ptr<Game> game_;
};

// Types one day's orders into the boards' boxes and pickers, as a player would.
void typeOrders(Board& board, const DayOrders& orders);

}  // namespace velisca::plan
