// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

#include "plan/best_plan_summary.hpp"

namespace velisca {
struct Game;
}

namespace velisca::ui {

// "Il meglio possibile" of the run in the window: the best plans on the demand the run met,
// searched for and played through the game on a thread of the pool, so that the board never
// waits for them. The plans are of the days recorded when the search began: a day played
// since, a new run or another game, and they are let go (a search still running is cancelled).
// Nothing the search does touches the player's board or books: it plans on a copy of the
// demand and plays its plans on games of its own.
class BestPlanner final : public QObject {
    Q_OBJECT
public:
    explicit BestPlanner(const Game& game, QObject* parent = nullptr);
    ~BestPlanner() override;

    // The search's time limit, in seconds.
    void setSeconds(double seconds) { seconds_ = seconds; }

    // Plans the run as it stands, unless its plans are known or being searched for.
    void plan();
    // Lets the plans go, cancelling a search still running.
    void forget();
    // The books have moved on: plans of fewer days than the books hold are let go.
    void followBooks();
    // Waits for a search still running and takes its plans at once.
    void finishNow();

    bool planning() const { return watcher_.isRunning(); }
    // The best plans of the run as it stands, null until found.
    const plan::BestPlanRun* plans() const { return plans_.get(); }
    // Why the last search gave no plan (the game's own reason), else empty.
    const QString& failure() const { return failure_; }
    // What the windows say of the search: searching, the reason it failed, or nothing.
    QString status() const;

signals:
    // The search began, ended or was let go.
    void changed();

private:
    struct Outcome {
        std::shared_ptr<const plan::BestPlanRun> plans;
        QString failure;
    };
    void take();

    const Game& game_;
    double seconds_ = plan::PlanOptions().seconds;
    QFutureWatcher<Outcome> watcher_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::shared_ptr<const plan::BestPlanRun> plans_;
    QString failure_;
    std::int64_t daysPlanned_ = -1;  // the days of the plans known or being searched for
};

}  // namespace velisca::ui
