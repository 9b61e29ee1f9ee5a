// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_planner.hpp"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace velisca::ui {

ClassPlanner::ClassPlanner(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(QThread::idealThreadCount()); }

// The searches under way see the stop within some milliseconds and end with what they have.
ClassPlanner::~ClassPlanner()
{
    stop_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

namespace {

// A game that earned more than the plan of its demand found: a search cut short by its time.
bool earnedMore(const record::GameFacts& game, const record::BestOfDemand& best)
{
    return best.profit && game.summary.player.profit && *game.summary.player.profit > *best.profit;
}

}  // namespace

void ClassPlanner::attach(std::vector<record::GameFacts>& games)
{
    // The demands to search: those never asked for, and those whose plan a game it did not start
    // from earned more than.
    std::map<record::DemandOfGame, std::vector<plan::OrderPlan>> asked;
    for (const record::GameFacts& game : games) {
        if (!game.replayed()) continue;
        record::DemandOfGame demand = record::demandOfGame(game);
        const auto known = plans_.find(demand);
        if (known == plans_.end() || (known->second.plan && earnedMore(game, *known->second.plan) && game.orders &&
                                      std::find(known->second.starts.begin(), known->second.starts.end(),
                                                *game.orders) == known->second.starts.end()))
            asked.emplace(std::move(demand), std::vector<plan::OrderPlan>());
    }
    // Each search starts from the orders of every game of its demand.
    for (record::GameFacts& game : games) {
        if (!game.replayed()) continue;
        const record::DemandOfGame demand = record::demandOfGame(game);
        if (const auto to = asked.find(demand); to != asked.end()) {
            if (game.orders) to->second.push_back(*game.orders);
        } else {
            game.best = plans_.at(demand).plan;
        }
    }
    if (asked.empty()) return;
    planning_ += int(asked.size());
    for (auto& [demand, starts] : asked) plans_[demand] = Asked{nullptr, starts};
    // The time shared among every search still to end, these and those under way.
    std::vector<std::size_t> days;
    for (const auto& [demand, known] : plans_)
        if (!known.plan) days.push_back(demand.demand.size());
    const auto threads = std::size_t(pool_.maxThreadCount());
    const double seconds = record::classPlanSeconds(days, threads);
    const double work = record::classPlanWork(seconds, std::min(threads, days.size()));
    for (auto& [asking, starts] : asked) {
        (void)QtConcurrent::run(&pool_, [this, demand = asking, starts = std::move(starts), seconds, work, stop = stop_] {
            auto best = std::make_shared<const record::BestOfDemand>(
                record::planDemand(demand, seconds, work, stop.get(), starts));
            QMetaObject::invokeMethod(
                this,
                [this, demand, best, stop] {
                    if (stop->load()) return;
                    plans_[demand].plan = best;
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
