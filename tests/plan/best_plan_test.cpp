// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/errors.hpp"
#include "plan/best_plan.hpp"
#include "plan/best_plan_summary.hpp"
#include "plan/echelon_bound.hpp"
#include "plan/plan_model.hpp"
#include "plan/plan_replay.hpp"
#include "plan/plan_simulator.hpp"
#include "plan/plan_worker.hpp"
#include "plan_fixture.hpp"

namespace velisca::plan {
namespace {

using testing::lessonFiles;
using testing::lessonScenario;
using testing::problemOf;

// What every best plan must show: the game's own profit, at least the advisor's, never above
// its bound, and the plan without losses loses nothing and earns no more.
void expectSoundPlans(const PlanProblem& problem, const BestPlans& plans)
{
    for (const PlanWithBound* plan : {&plans.best, &plans.withoutLosses}) {
        EXPECT_EQ(PlayedPlan(problem, plan->plan).profit(), plan->profit);
        EXPECT_GE(plan->profit, plans.advisorProfit);
        ASSERT_TRUE(plan->bound);
        EXPECT_GE(*plan->bound, plan->profit);
        ASSERT_TRUE(plan->gap());
        const double bound = static_cast<double>(plan->bound->ticks());
        EXPECT_NEAR(static_cast<double>(plan->profit.ticks()), bound * (1 - *plan->gap()), 1.0);
    }
    EXPECT_EQ(plans.withoutLosses.lostOnRoad, 0);
    EXPECT_GE(plans.best.profit, plans.withoutLosses.profit);
}

TEST(BestPlan, BeatsTheAdvisorOnEveryLessonWithinItsBound)
{
    for (const std::string& file : lessonFiles()) {
        SCOPED_TRACE(file);
        const PlanProblem problem = problemOf(lessonScenario(file), 60);
        PlanOptions options;
        options.seconds = 2;
        expectSoundPlans(problem, findBestPlans(problem, options));
    }
}

TEST(BestPlan, BeatsTheAdvisorOnTheDefaultRun)
{
    const PlanProblem problem = problemOf(Scenario(), 200);
    PlanOptions options;
    options.seconds = 2;
    const BestPlans plans = findBestPlans(problem, options);
    expectSoundPlans(problem, plans);
    // The advisor serves barely half of the demand; the best plan almost all of it.
    EXPECT_GT(plans.best.sold * 100, plans.best.demand * 95);
}

// The echelon bound on its own, never raised to the plan it proves, is above every plan the
// game plays: the best found on each lesson and the default run, losses allowed.
TEST(EchelonBound, IsAboveTheBestPlanOfEveryLesson)
{
    std::vector<PlanProblem> problems{problemOf(Scenario(), 180)};
    for (const std::string& file : lessonFiles()) problems.push_back(problemOf(lessonScenario(file), 120));
    for (const PlanProblem& problem : problems) {
        SCOPED_TRACE(problem.scenario.text(ScenarioKey::Viaggio_Ma) + " " +
                     problem.scenario.text(ScenarioKey::C_scorte_N1));
        PlanOptions options;
        options.seconds = 2;
        const BestPlans plans = findBestPlans(problem, options);
        SearchBudget budget;
        const EchelonResult echelon = echelonBound(problem, 0, 300, budget);
        ASSERT_TRUE(echelon.bound);
        EXPECT_GE(*echelon.bound * 1e4, static_cast<double>(plans.best.profit.ticks()));
    }
}

TEST(BestPlan, ATenthOfASecondStillGivesAPlanAndABound)
{
    const PlanProblem problem = problemOf(Scenario(), 365);
    PlanOptions options;
    options.seconds = 0.1;
    const auto start = std::chrono::steady_clock::now();
    PlanWorker worker(problem, options);
    const BestPlans& plans = worker.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(plans.best.plan.steps.size(), 365u);
    expectSoundPlans(problem, plans);
}

TEST(BestPlan, ACancelledSearchEndsWithTheBestSoFar)
{
    const PlanProblem problem = problemOf(Scenario(), 365);
    PlanOptions options;
    options.seconds = 600;
    PlanWorker worker(problem, options);
    worker.cancel();
    const BestPlans& plans = worker.wait();
    EXPECT_TRUE(plans.stoppedEarly);
    expectSoundPlans(problem, plans);
}

// The work is counted in the seconds of a plain build; the sanitizers slow the search's own code
// some thirty times (the solver, a library of the system, not at all), and time enough grows alike.
#if defined(__SANITIZE_ADDRESS__)
constexpr double sanitizersSlowdown = 30;
#else
constexpr double sanitizersSlowdown = 1;
#endif

// Given time enough, the search ends on its counted work, not on the clock: the same plan and
// bound with four seconds as with two minutes, on a short run (the solver's nodes), a middling one
// and a long one (the echelon bound's rounds and the plans measured).
TEST(BestPlan, TheSameRunGivesTheSamePlan)
{
    struct Case {
        const char* lesson;
        int days;
    };
    for (const Case& c : {Case{"01-lotto-economico.txt", 30}, Case{"03-mantenimento-caro.txt", 90},
                          Case{"01-lotto-economico.txt", 365}}) {
        SCOPED_TRACE(c.days);
        const PlanProblem problem = problemOf(lessonScenario(c.lesson), c.days);
        PlanOptions options;
        options.workSeconds = 0.5;
        options.seconds = 4 * sanitizersSlowdown;
        const BestPlans first = findBestPlans(problem, options);
        options.seconds = 120 * sanitizersSlowdown;
        const BestPlans second = findBestPlans(problem, options);
        EXPECT_EQ(first.best.plan, second.best.plan);
        EXPECT_EQ(first.withoutLosses.plan, second.withoutLosses.plan);
        EXPECT_EQ(first.best.bound, second.best.bound);
        EXPECT_FALSE(first.stoppedEarly);
    }
}

// The solver stops on the work it is given, not on the clock: the same plan and bound each time,
// its work spent to within a node; a relaxation given too little work gives no bound.
TEST(PlanModel, ItsSearchEndsOnTheWorkItIsGiven)
{
    struct Case {
        ModelRules rules;
        int days;
        double work;
    };
    for (const Case& c : {Case{ModelRules::noLosses, 30, 0.8}, Case{ModelRules::game, 20, 0.6}}) {
        SCOPED_TRACE(c.days);
        const PlanProblem problem = problemOf(lessonScenario("01-lotto-economico.txt"), c.days);
        std::array<SearchBudget, 2> budgets;
        std::array<ModelResult, 2> results;
        for (std::size_t i = 0; i < 2; ++i) {
            budgets[i].solverSecondsLeft = c.work;
            // Far beyond the work's few tenths of a second: a search that ignored its work ends here.
            budgets[i].deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            results[i] = solveModel(problem, c.rules, budgets[i], false);
        }
        ASSERT_TRUE(results[0].plan && results[1].plan);
        EXPECT_FALSE(results[0].optimal);
        EXPECT_EQ(*results[0].plan, *results[1].plan);
        EXPECT_EQ(results[0].bound, results[1].bound);
        EXPECT_LE(budgets[0].solverSecondsLeft, 0.0);
        EXPECT_GT(budgets[0].solverSecondsLeft, -0.05);
    }
    const PlanProblem problem = problemOf(lessonScenario("01-lotto-economico.txt"), 30);
    SearchBudget little;
    little.solverSecondsLeft = 0.01;
    EXPECT_FALSE(solveModel(problem, ModelRules::noLosses, little, true).bound);
    SearchBudget enough;
    EXPECT_TRUE(solveModel(problem, ModelRules::noLosses, enough, true).bound);
}

// The solver's own profit of its plan is the game's, to the cent, on fixed demand.
TEST(PlanModel, ItsObjectiveIsTheReplayedProfitToTheCent)
{
    for (const char* file : {"01-lotto-economico.txt", "03-mantenimento-caro.txt", "06-scelta-magazzino.txt"}) {
        SCOPED_TRACE(file);
        const PlanProblem problem = problemOf(lessonScenario(file), 20);
        SearchBudget budget;
        const ModelResult model = solveModel(problem, ModelRules::noLosses, budget, false);
        ASSERT_TRUE(model.plan);
        EXPECT_TRUE(model.optimal);
        const double replayed = static_cast<double>(PlayedPlan(problem, *model.plan).profit().ticks()) / 1e4;
        EXPECT_EQ(std::llround(model.objective * 100), std::llround(replayed * 100));
    }
}

TEST(PlanProblem, AScenarioTheGameCannotPlayGivesTheGamesOwnError)
{
    struct Case {
        ScenarioKey key;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{ScenarioKey::durata, "dieci", "''dieci'' is not a valid integer value"},
                          Case{ScenarioKey::C_pezzo, "0", "Floating point division by zero"},
                          Case{ScenarioKey::viaggio_N2_Mb, "2,5", "''2,5'' is not a valid integer value"},
                          Case{ScenarioKey::Pos_N1, "1,5", "''1,5'' is not a valid integer value"},
                          Case{ScenarioKey::anno, "0", "Floating point division by zero"}}) {
        Scenario scenario;
        scenario.setText(c.key, c.text);
        SCOPED_TRACE(c.text);
        try {
            planProblem(scenario, demandOfRun(scenario, nullptr));
            ADD_FAILURE() << "planned";
        } catch (const GameError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(BestPlanSummary, TheShareOfTheBestIsRoundedHalfToEven)
{
    EXPECT_EQ(shareOfBest(Money::whole(1), Money::whole(8)), Money::fromTicks(125000));     // 12,5
    EXPECT_EQ(shareOfBest(Money::whole(1), Money::whole(3)), Money::fromTicks(333300));     // 33,33
    EXPECT_EQ(shareOfBest(Money::fromTicks(1), Money::whole(20000)), Money());              // 0,00005 % → 0
    EXPECT_EQ(shareOfBest(Money::whole(-5), Money::whole(10)), Money::fromTicks(-500000));  // -50
    EXPECT_EQ(shareOfBest(Money::whole(5), Money()), std::nullopt);
}

}  // namespace
}  // namespace velisca::plan
