// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace velisca::plan {

// The solver's work counted in the seconds it takes, so that a search stops at the same point
// however busy the machine: a simplex iteration costs in proportion to the model's nonzero
// coefficients, and so does each node of the branch-and-bound search, which solves a
// subproblem again. Fitted on the models of the seven lessons at 12 to 45 days, on the
// development machine at a load of 5 to 10: an estimate within about a third of the time taken,
// the time limit still stopping a search that runs slower.
struct SolverWork {
    static constexpr double simplexIteration = 1.03e-8;  // seconds an iteration and nonzero
    static constexpr double searchNode = 3.2e-7;         // seconds a node and nonzero
    static constexpr double searchIteration = 1.8e-8;    // seconds an iteration and nonzero, in the search

    static double ofSimplex(std::int64_t iterations, std::int64_t nonzeros)
    {
        return simplexIteration * static_cast<double>(iterations) * static_cast<double>(nonzeros);
    }
    static double ofSearch(std::int64_t nodes, std::int64_t iterations, std::int64_t nonzeros)
    {
        return (searchNode * static_cast<double>(nodes) + searchIteration * static_cast<double>(iterations)) *
               static_cast<double>(nonzeros);
    }
};

}  // namespace velisca::plan
