// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_worker.hpp"

#include <chrono>

namespace velisca::plan {

// Runs one search on its own thread from construction until the join. The constructor sets the
// cancel flag's address in options_ before the thread starts, and run() stores the plans or the
// exception under the mutex before it signals. Both wait() and the destructor join, so the members
// outlive the thread that uses them.
PlanWorker::PlanWorker(PlanProblem problem, PlanOptions options) : problem_(std::move(problem)), options_(options)
{
    options_.cancelled = &cancelled_;
    thread_ = std::thread([this] { run(); });
}

PlanWorker::~PlanWorker()
{
    cancel();
    if (thread_.joinable()) thread_.join();
}

void PlanWorker::run()
{
    std::optional<BestPlans> result;
    std::exception_ptr error;
    try {
        result = findBestPlans(problem_, options_);
    } catch (...) {
        error = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    result_ = std::move(result);
    error_ = error;
    done_ = true;
    finished_.notify_all();
}

bool PlanWorker::done() const
{
    const std::lock_guard lock(mutex_);
    return done_;
}

const BestPlans& PlanWorker::wait()
{
    {
        std::unique_lock lock(mutex_);
        const auto limit = std::chrono::duration<double>(options_.seconds + 1.0);
        if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
            cancelled_.store(true);
            finished_.wait(lock, [this] { return done_; });
        }
    }
    // After the join nobody writes result_ or error_, so they are read without the lock; a second
    // wait() skips the join.
    if (thread_.joinable()) thread_.join();
    if (error_) std::rethrow_exception(error_);
    return *result_;
}

}  // namespace velisca::plan
