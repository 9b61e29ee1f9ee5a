// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/debrief/best_planner.hpp"
#include "ui/debrief/run_report.hpp"

class QAction;
class QWidget;

namespace velisca {
struct Game;
class DayBook;
}  // namespace velisca

namespace velisca::ui {

class ChartWindow;
class DayLogWindow;
class MessageBoxes;

// The debrief beside the board: the "Andamento" and "Registro" windows, opened from the menus
// and kept up to the run's day books, and the exports of the run. Each day played only marks
// the open windows as behind; they catch up at most once per frame, and never spend more than
// a tenth of the time catching up and drawing, so that automatic play is not held back: the
// charts move in steps of a quarter of a second or more, the play at its own pace.
class Debrief final : public QObject {
    Q_OBJECT
public:
    Debrief(const Game& game, MessageBoxes& boxes, QWidget& board);
    ~Debrief() override;

    // A pause of the days this long lets the windows catch up: one frame.
    static constexpr int framePeriodMs = 40;
    // While days keep coming, the longest a day waits to be shown, unless drawing costs more.
    static constexpr int longestWaitMs = 250;
    // The share of the time the windows may take, catching up and drawing.
    static constexpr int shareOfTime = 10;

    // A day was played: the open windows are behind the books.
    void dayPlayed();
    // After every handler of the board: a confirmation may have started a new run.
    void showChanges();
    // The books now hold another game (a recorded game replayed): the windows start again. A
    // record that was not whole ("incompleta", "modificata") is named on the run's report
    // until a new run starts.
    void booksReplaced(const QString& recordState = {});

    // The board's window shortcuts ("Andamento", "Registro", "Guida") work in the run's windows too.
    void shareShortcuts(const QList<QAction*>& actions);
    // What the report says of whose game it is and of its lesson, asked when it is written.
    void nameGameWith(std::function<ReportHeading()> name) { nameOfGame_ = std::move(name); }

    // Open the window, or bring it back when hidden or minimised, raised and active.
    ChartWindow& openCharts();
    DayLogWindow& openLog();
    // The windows once opened, else null.
    ChartWindow* charts() const;
    DayLogWindow* log() const;

    // The player's day book as velisca-cli --csv writes it. Nothing on success, else the reason.
    std::optional<QString> exportDays(const QString& path) const;
    // The PDF report of the run, with the best plans once a search under way has ended.
    std::optional<QString> exportReport(const QString& path);
    // The same, a failure shown in a box naming the file and the reason; false then.
    bool saveDays(const QString& path);
    bool saveReport(const QString& path);
    // The same, with the file asked of the player first.
    void exportDaysAsked();
    void exportReportAsked();

    // The board closed: so do the run's windows, and a search for the best plans ends.
    void closeWindows();

    // The best plans of the run, searched for once it is over, or now on the days so far.
    BestPlanner& planner() { return planner_; }
    void planNow() { planner_.plan(); }

    // Brings the open windows up to the books at once.
    void catchUp();
signals:
    // The windows have caught up with the books, in that many nanoseconds.
    void caughtUp(qint64 nanoseconds);

private:
    void scheduleCatchUp();
    const DayBook* advisorBook() const;
    // A run over is planned; plans of other days are let go.
    void followPlans();
    void showPlans();

    const Game& game_;
    MessageBoxes& boxes_;
    QWidget& board_;
    QPointer<ChartWindow> charts_;
    QPointer<DayLogWindow> log_;
    QList<QAction*> shortcuts_;
    std::function<ReportHeading()> nameOfGame_;
    BestPlanner planner_;
    QTimer timer_;
    QElapsedTimer sinceCatchUp_;
    QElapsedTimer waiting_;  // since the first day not yet shown
    std::int64_t daysSeen_ = 0;
    QString recordState_;       // of the record replayed, when it was not whole
    qint64 paintedBefore_ = 0;  // the charts' drawing time at the last catch-up
    qint64 catchUpNs_ = 0;
};

}  // namespace velisca::ui
