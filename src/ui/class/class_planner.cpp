// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_planner.hpp"

#include <QtConcurrent/QtConcurrentRun>

namespace velisca::ui {

ClassPlanner::ClassPlanner(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(QThread::idealThreadCount()); }

// The searches under way see the stop within some milliseconds and end with what they have.
ClassPlanner::~ClassPlanner()
{
    stop_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

void ClassPlanner::attach(std::vector<cli::GameFacts>& games)
{
    std::vector<const cli::DemandOfGame*> asked;
    for (cli::GameFacts& game : games) {
        if (!game.replayed()) continue;
        cli::DemandOfGame demand = cli::demandOfGame(game);
        const auto known = plans_.find(demand);
        if (known != plans_.end()) {
            game.best = known->second;
            continue;
        }
        asked.push_back(&plans_.emplace(std::move(demand), nullptr).first->first);
    }
    if (asked.empty()) return;
    planning_ += int(asked.size());
    // The time shared among every search still to end, these and those under way.
    std::vector<std::size_t> days;
    for (const auto& [demand, plan] : plans_)
        if (!plan) days.push_back(demand.demand.size());
    const double seconds = cli::classPlanSeconds(days, std::size_t(pool_.maxThreadCount()));
    for (const cli::DemandOfGame* demand : asked) {
        (void)QtConcurrent::run(&pool_, [this, demand = *demand, seconds, stop = stop_] {
            auto best = std::make_shared<const cli::BestOfDemand>(cli::planDemand(demand, seconds, stop.get()));
            QMetaObject::invokeMethod(
                this,
                [this, demand, best, stop] {
                    if (stop->load()) return;
                    plans_[demand] = best;
                    --planning_;
                    emit planned();
                },
                Qt::QueuedConnection);
        });
    }
}

void ClassPlanner::forget()
{
    stop_->store(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    // The searches not begun never start; those under way end soon, and tell nobody.
    pool_.clear();
    plans_.clear();
    planning_ = 0;
}

}  // namespace velisca::ui
