// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/scenario.hpp"
#include "plan/plan_problem.hpp"

namespace velisca::plan::testing {

// The scenario texts of a lesson file (its scenario.NAME=TEXT lines), on the default scenario.
Scenario lessonScenario(const std::string& file);
// The seven lessons' file names, in order.
std::vector<std::string> lessonFiles();

// A problem on the scenario with the given length of run; "variabili" and "casuali" runs meet
// a demand drawn from `seed`, the same every time.
PlanProblem problemOf(Scenario scenario, std::int32_t days, std::uint32_t seed = 1);

}  // namespace velisca::plan::testing
