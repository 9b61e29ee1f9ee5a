// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "record/class_best_plans.hpp"

namespace velisca::ui {

// "Il meglio possibile" of the games of a class, searched for off the window's thread: each
// distinct demand once (the games of a seeded lesson played to the end share one), side by
// side on a pool of its own, so that the replays of games arriving meanwhile never wait behind
// a plan. Each plan is given the time that lets the plans asked for together end in a few
// seconds. The plans are kept while the folder is the same; forgetting them, or destroying the
// planner, cancels the searches under way.
class ClassPlanner final : public QObject {
    Q_OBJECT
public:
    explicit ClassPlanner(QObject* parent = nullptr);
    ~ClassPlanner() override;

    // Gives every replayed game the plan of its demand, when it is known, and starts the search
    // for each demand not yet asked for, from the orders of every game that met it; a game that
    // earned more than a plan cut short by its time has its demand searched again, from its
    // orders too, so that no game ends above its best.
    void attach(std::vector<record::GameFacts>& games);
    // Lets every plan go, cancelling the searches under way: another folder.
    void forget();
    // Searches under way.
    int planning() const { return planning_; }

signals:
    // A plan arrived.
    void planned();

private:
    QThreadPool pool_;
    // Each demand asked for, with its plan once found (null meanwhile) and the games' orders
    // its search started from.
    struct Asked {
        std::shared_ptr<const record::BestOfDemand> plan;
        std::vector<plan::OrderPlan> starts;
    };
    std::map<record::DemandOfGame, Asked> plans_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    int planning_ = 0;
};

}  // namespace velisca::ui
