// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/debrief.hpp"

#include <QWidget>
#include <algorithm>

#include "advice/twin_run.hpp"
#include "model/day_book_csv.hpp"
#include "model/day_stages.hpp"
#include "model/errors.hpp"
#include "model/game.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/files/device_stream.hpp"
#include "ui/debrief/run_report.hpp"
#include "ui/files/saving.hpp"
#include "ui/app/screen_placement.hpp"

namespace velisca::ui {

namespace {

// The run is over once its last day is played; a scenario whose length does not read is not.
bool runEnded(const Game& game)
{
    try {
        return game.book.daysRecorded() > 0 && dayStage::runIsOver(game);
    } catch (const GameError&) {
        return false;
    }
}

}  // namespace

Debrief::Debrief(const Game& game, MessageBoxes& boxes, QWidget& board)
    : QObject(&board), game_(game), boxes_(boxes), board_(board), planner_(game)
{
    connect(&planner_, &BestPlanner::changed, this, &Debrief::showPlans);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Debrief::catchUp);
    sinceCatchUp_.start();
}

Debrief::~Debrief() = default;

ChartWindow* Debrief::charts() const { return charts_; }
DayLogWindow* Debrief::log() const { return log_; }

const DayBook* Debrief::advisorBook() const { return game_.twin ? &game_.twin->book() : nullptr; }

void Debrief::dayPlayed() { scheduleCatchUp(); }

// Days only ever grow inside a handler; fewer days after one means a confirmation began a new run.
void Debrief::showChanges()
{
    const std::int64_t days = game_.book.daysRecorded();
    if (days < daysSeen_) {
        planner_.forget();
        if (charts_) charts_->restart();
        if (log_) log_->restart();
        recordState_.clear();
    }
    daysSeen_ = days;
    followPlans();
    scheduleCatchUp();
}

void Debrief::booksReplaced(const QString& recordState)
{
    planner_.forget();
    recordState_ = recordState;
    if (charts_) charts_->restart();
    if (log_) log_->restart();
    daysSeen_ = game_.book.daysRecorded();
    followPlans();
    scheduleCatchUp();
}

void Debrief::followPlans()
{
    planner_.followBooks();
    if (runEnded(game_)) planner_.plan();
}

// The plans shown are the planner's, or none: the windows never keep plans it let go.
void Debrief::showPlans()
{
    if (charts_) charts_->showPlans(planner_.plans(), planner_.status());
    if (log_) log_->showPlans(planner_.plans(), planner_.status());
}

// The windows catch up once the days pause for a frame (a click on "Giorno successivo"), and
// while days keep coming (automatic play) at the latest when the first of them has waited the
// longest wait: a quarter of a second, or ten times what the last catch-up cost, whichever is
// longer. So the windows take at most a tenth of the play's time, however slow the drawing.
void Debrief::scheduleCatchUp()
{
    const bool open = (charts_ && charts_->isVisible()) || (log_ && log_->isVisible());
    if (!open) return;
    if (!waiting_.isValid()) waiting_.start();
    const qint64 painted = charts_ ? charts_->paintNanoseconds() : 0;
    const qint64 costMs = (catchUpNs_ + painted - paintedBefore_) / 1'000'000;
    const qint64 longestWait = std::max<qint64>(longestWaitMs, costMs * shareOfTime);
    const qint64 waited = waiting_.elapsed();
    timer_.start(waited >= longestWait ? 0 : int(std::min<qint64>(framePeriodMs, longestWait - waited)));
}

void Debrief::catchUp()
{
    timer_.stop();
    waiting_.invalidate();
    sinceCatchUp_.restart();
    paintedBefore_ = charts_ ? charts_->paintNanoseconds() : 0;
    if (charts_ && charts_->isVisible()) charts_->follow(game_.book, advisorBook());
    if (log_ && log_->isVisible()) log_->follow(game_.book, advisorBook());
    catchUpNs_ = sinceCatchUp_.nsecsElapsed();
    emit caughtUp(catchUpNs_);
}

void Debrief::closeWindows()
{
    timer_.stop();
    planner_.forget();
    if (charts_) charts_->close();
    if (log_) log_->close();
}

void Debrief::shareShortcuts(const QList<QAction*>& actions) { shortcuts_ = actions; }

ChartWindow& Debrief::openCharts()
{
    if (!charts_) {
        charts_ = new ChartWindow(boxes_, board_);
        charts_->addActions(shortcuts_);
        connect(charts_, &ChartWindow::bestPlanAsked, this, &Debrief::planNow);
        charts_->showPlans(planner_.plans(), planner_.status());
        placeBeside(*charts_, ChartWindow::preferredSize, board_);
    }
    charts_->follow(game_.book, advisorBook());
    bringUp(*charts_);
    return *charts_;
}

DayLogWindow& Debrief::openLog()
{
    if (!log_) {
        log_ = new DayLogWindow(boxes_, board_);
        log_->addActions(shortcuts_);
        log_->showPlans(planner_.plans(), planner_.status());
        placeBeside(*log_, DayLogWindow::preferredSize, board_);
    }
    log_->follow(game_.book, advisorBook());
    bringUp(*log_);
    return *log_;
}

std::optional<QString> Debrief::exportDays(const QString& path) const
{
    return saveWhole(path, [this](QIODevice& file) {
        DeviceStream out(file);
        writeDayBook(out, game_.book, CsvForm::game);
        out.flush();
        return bool(out);
    });
}

std::optional<QString> Debrief::exportReport(const QString& path)
{
    // A search under way is waited for (a few seconds at most): the report shows its plans.
    planner_.finishNow();
    ReportHeading heading = nameOfGame_ ? nameOfGame_() : ReportHeading{};
    heading.recordState = recordState_;
    return writeReport(path, game_, heading, planner_.plans());
}

void Debrief::exportDaysAsked()
{
    const QString path = askSavePath(&board_, QStringLiteral("Esporta giornate"), QStringLiteral("giornate.csv"),
                                     QStringLiteral("Tabella CSV (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty()) saveDays(path);
}

void Debrief::exportReportAsked()
{
    const QString path = askSavePath(&board_, QStringLiteral("Esporta resoconto"), QStringLiteral("resoconto.pdf"),
                                     QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty()) saveReport(path);
}

bool Debrief::saveDays(const QString& path)
{
    const std::optional<QString> reason = exportDays(path);
    if (reason) showSaveFailure(boxes_, &board_, path, *reason);
    return !reason;
}

bool Debrief::saveReport(const QString& path)
{
    const std::optional<QString> reason = exportReport(path);
    if (reason) showSaveFailure(boxes_, &board_, path, *reason);
    return !reason;
}

}  // namespace velisca::ui
