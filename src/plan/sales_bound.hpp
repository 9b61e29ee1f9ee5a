// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plan/plan_problem.hpp"

namespace velisca::plan {

// A bound that needs no solver: every piece a shop could possibly sell earns its margin, and
// nothing costs anything. Before the first shipment can reach a shop only its own stock sells.
// Meaningful only for ordinary costs (PlanProblem::ordinaryCosts).
double salesBound(const PlanProblem& problem);

}  // namespace velisca::plan
