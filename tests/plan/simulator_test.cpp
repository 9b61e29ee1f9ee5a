// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "plan/advisor_plan.hpp"
#include "plan/played_orders.hpp"
#include "plan/plan_replay.hpp"
#include "plan/plan_simulator.hpp"
#include "plan_fixture.hpp"

namespace velisca::plan {
namespace {

using testing::lessonFiles;
using testing::lessonScenario;
using testing::problemOf;

// The planner's own measure of a plan and the game's day step agree to the ten-thousandth; and
// the orders the game's day book says the run dispatched, played again, earn what it earned.
void expectSimulationIsTheGame(const PlanProblem& problem, const OrderPlan& plan)
{
    const PlanOutcome simulated = simulatePlan(problem, plan);
    const PlayedPlan played(problem, plan);
    ASSERT_TRUE(simulated.valid);
    EXPECT_EQ(simulated.profitTicks, played.profit().ticks());
    EXPECT_EQ(simulated.lostOnRoad, played.book().totals().lostOnRoad[0] + played.book().totals().lostOnRoad[1] +
                                        played.book().totals().lostOnRoad[2] + played.book().totals().lostOnRoad[3] +
                                        played.book().totals().lostOnRoad[4] + played.book().totals().lostOnRoad[5]);
    const std::optional<OrderPlan> dispatched = playedOrders(played.book());
    ASSERT_TRUE(dispatched);
    EXPECT_EQ(simulatePlan(problem, *dispatched).profitTicks, played.profit().ticks());
}

TEST(PlanSimulator, PlaysTheAdvisorsRunOfEveryLessonAsTheGameDoes)
{
    for (const std::string& file : lessonFiles()) {
        SCOPED_TRACE(file);
        const PlanProblem problem = problemOf(lessonScenario(file), 180);
        expectSimulationIsTheGame(problem, advisorPlan(problem));
    }
}

// Orders of every kind: shipments replaced on the road, short and empty warehouses, lead times
// of a day or less that deliver at once.
TEST(PlanSimulator, PlaysRandomPlansAsTheGameDoes)
{
    std::mt19937 draw(7);
    for (int run = 0; run < 40; ++run) {
        Scenario scenario = lessonScenario(lessonFiles()[static_cast<std::size_t>(run) % 7]);
        if (run % 3 == 0) scenario.setText(ScenarioKey::viaggio_N2_Ma, "1");
        if (run % 4 == 0) scenario.setText(ScenarioKey::Viaggio_Mb, "0");
        if (run % 5 == 0) scenario.setText(ScenarioKey::C_scorte_N3, "0,3333");
        const PlanProblem problem = problemOf(scenario, 60, static_cast<std::uint32_t>(run));
        OrderPlan plan;
        std::uniform_int_distribution<int> chance(0, 9), pieces(1, 150);
        for (int t = 0; t < 60; ++t) {
            DayOrders day;
            for (std::int32_t& q : day.ordine) q = chance(draw) < 3 ? pieces(draw) : 0;
            for (Supplier& w : day.mag) w = chance(draw) < 5 ? Supplier::Ma : Supplier::Mb;
            plan.steps.push_back(day);
        }
        SCOPED_TRACE(run);
        expectSimulationIsTheGame(problem, plan);
    }
}

}  // namespace
}  // namespace velisca::plan
