// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/best_planner.hpp"

#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <thread>

#include "model/errors.hpp"
#include "model/game.hpp"
#include "plan/plan_worker.hpp"
#include "plan/played_orders.hpp"

namespace velisca::ui {

BestPlanner::BestPlanner(const Game& game, QObject* parent) : QObject(parent), game_(game)
{
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &BestPlanner::take);
}

BestPlanner::~BestPlanner()
{
    if (cancelled_) cancelled_->store(true);
    watcher_.disconnect(this);
    watcher_.waitForFinished();
}

void BestPlanner::plan()
{
    const std::int64_t days = game_.book.daysRecorded();
    if (days == 0 || (days == daysPlanned_ && (planning() || plans_ || !failure_.isEmpty()))) return;
    forget();
    daysPlanned_ = days;
    // The demand is read from the player's book here; the rest runs on copies of its own.
    std::vector<GivenDemand> demand;
    try {
        demand = plan::demandOfRun(game_.scenario, &game_.book);
        // Fixed demand is known for the whole run; the plans are of the days played, as the player's run.
        if (demand.size() > std::size_t(days)) demand.resize(std::size_t(days));
    } catch (const GameError& error) {
        failure_ = QString::fromStdString(error.message());
        emit changed();
        return;
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    plan::PlanOptions options;
    options.seconds = seconds_;
    if (auto played = plan::playedOrders(game_.book)) options.starts.push_back(std::move(*played));
    watcher_.setFuture(QtConcurrent::run([scenario = game_.scenario, demand = std::move(demand), options, cancelled] {
        Outcome outcome;
        try {
            const plan::PlanProblem problem = plan::planProblem(scenario, demand);
            plan::PlanWorker worker(problem, options);
            // Looked at often, so that a new game or a closed board ends the search at once.
            while (!worker.done()) {
                if (cancelled->load()) return outcome;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            plan::BestPlans found = worker.wait();
            if (cancelled->load()) return outcome;
            outcome.plans = std::make_shared<const plan::BestPlanRun>(plan::playBestPlans(problem, std::move(found)));
        } catch (const GameError& error) {
            outcome.failure = QString::fromStdString(error.message());
        }
        return outcome;
    }));
    emit changed();
}

void BestPlanner::forget()
{
    const bool had = planning() || plans_ || !failure_.isEmpty();
    if (cancelled_) cancelled_->store(true);
    cancelled_.reset();
    // A search cancelled ends soon; its outcome is not taken.
    watcher_.disconnect(this);
    watcher_.setFuture(QFuture<Outcome>());
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &BestPlanner::take);
    // The windows let go of the plans before they are destroyed.
    const std::shared_ptr<const plan::BestPlanRun> old = std::move(plans_);
    plans_.reset();
    failure_.clear();
    daysPlanned_ = -1;
    if (had) emit changed();
}

void BestPlanner::followBooks()
{
    if (daysPlanned_ >= 0 && game_.book.daysRecorded() != daysPlanned_) forget();
}

void BestPlanner::finishNow()
{
    if (!planning()) return;
    watcher_.waitForFinished();
    take();
}

void BestPlanner::take()
{
    if (!cancelled_ || watcher_.future().isCanceled() || !watcher_.future().isResultReadyAt(0)) return;
    Outcome outcome = watcher_.future().result();
    cancelled_.reset();
    watcher_.setFuture(QFuture<Outcome>());
    plans_ = std::move(outcome.plans);
    failure_ = std::move(outcome.failure);
    emit changed();
}

QString BestPlanner::status() const
{
    if (planning()) return QStringLiteral("Calcolo del meglio possibile…");
    if (!failure_.isEmpty()) return QStringLiteral("Il meglio possibile non si calcola: %1.").arg(failure_);
    return {};
}

}  // namespace velisca::ui
