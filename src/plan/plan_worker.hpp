// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "plan/best_plan.hpp"

namespace velisca::plan {

// The search for the best plans on a thread of its own, so that whoever shows the game never
// waits for it: start it, look whether it is done, cancel it (it then ends with the best plans
// found so far, soon after), or wait for it. Destroying the worker cancels and joins it.
class PlanWorker {
public:
    PlanWorker(PlanProblem problem, PlanOptions options);
    ~PlanWorker();
    PlanWorker(const PlanWorker&) = delete;
    PlanWorker& operator=(const PlanWorker&) = delete;

    bool done() const;
    void cancel() { cancelled_.store(true); }
    // Waits for the plans; a search that runs on past its time limit by a second is cancelled.
    // Raises what the search raised (a game error of the scenario).
    const BestPlans& wait();

private:
    void run();

    PlanProblem problem_;
    PlanOptions options_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::optional<BestPlans> result_;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace velisca::plan
