// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace velisca::plan {

// When a search must stop: at its deadline, when its caller cancels it, or after a number of
// plans measured or of the solver's work counted (so that a search that is given time enough
// repeats exactly).
struct SearchBudget {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool>* cancelled = nullptr;
    std::int64_t evaluationsLeft = INT64_MAX;
    // The solver's work still allowed, counted from its iterations and nodes in the seconds
    // they take this machine (see `src/plan/solver_work.hpp`).
    double solverSecondsLeft = HUGE_VAL;

    bool exhausted() const
    {
        return evaluationsLeft <= 0 || (cancelled && cancelled->load(std::memory_order_relaxed)) ||
               std::chrono::steady_clock::now() >= deadline;
    }
    double secondsLeft() const
    {
        if (deadline == std::chrono::steady_clock::time_point::max()) return 1e9;
        return std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    }
};

}  // namespace velisca::plan
