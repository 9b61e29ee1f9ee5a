// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "plan/best_plan.hpp"
#include "plan/plan_replay.hpp"
#include "plan/played_orders.hpp"
#include "plan_fixture.hpp"

namespace velisca::plan {
namespace {

using testing::lessonScenario;
using testing::problemOf;

// A player who plays better than a search cut short would find: the best plan starts from the
// orders the player's book says were dispatched, so no game played on the same demand ends
// above "il meglio possibile", with or without losses on the road.
TEST(BestPlan, NoPlayerEndsAboveTheBestHoweverShortTheSearch)
{
    const PlanProblem problem = problemOf(lessonScenario("03-mantenimento-caro.txt"), 60);
    const BestPlans searched = findBestPlans(problem);
    for (const OrderPlan& plan : {searched.best.plan, searched.withoutLosses.plan}) {
        const PlayedPlan player(problem, plan);
        const std::optional<OrderPlan> orders = playedOrders(player.book());
        ASSERT_TRUE(orders);
        PlanOptions noTime;
        noTime.seconds = 1e-9;
        noTime.evaluations = 0;
        ASSERT_LT(findBestPlans(problem, noTime).withoutLosses.profit, player.profit())
            << "the fixture needs a player better than a search with no time";
        noTime.starts = {*orders};
        const BestPlans started = findBestPlans(problem, noTime);
        EXPECT_GE(started.best.profit, player.profit());
        if (player.book().totals().lostOnRoad == std::array<std::int64_t, 6>{}) {
            EXPECT_GE(started.withoutLosses.profit, player.profit());
        }
    }
}

}  // namespace
}  // namespace velisca::plan
