// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/replay_progress.hpp"

#include <QCoreApplication>
#include <algorithm>

#include "model/readings.hpp"
#include "record/play_line.hpp"
#include "ui/app/message_boxes.hpp"

namespace velisca::ui {

// The object is tied to one replay: game is held by reference and read at each update, and bytes
// is the file length that offsets are measured against.
ReplayProgress::ReplayProgress(QWidget* over, const Game& game, std::size_t bytes)
    : over_(over), game_(game), bytes_(bytes)
{
    // The clock starts at construction, so the 400 ms before the dialog appears also count the
    // time before the first line.
    started_.start();
}

ReplayProgress::~ReplayProgress() { close(); }

void ReplayProgress::beforeLine(std::size_t offset)
{
    offset_ = offset;
    follow(false);
}

void ReplayProgress::betweenDays() { follow(true); }

void ReplayProgress::follow(bool inLine)
{
    const qint64 now = started_.elapsed();
    // Calls arrive far more often than the dialog needs, so most return here. A call at 390 ms
    // returns, one at 405 passes, one at 430 returns again and one at 445 passes.
    if (now - lastEvents_ < eventsEveryMilliseconds || now < showAfterMilliseconds) return;
    lastEvents_ = now;
    if (!dialog_) {
        dialog_ = new QProgressDialog(over_);
        dialog_->setObjectName(QStringLiteral("rigioco"));
        dialog_->setWindowTitle(QString::fromLatin1(boxCaption));
        dialog_->setCancelButtonText(QStringLiteral("Annulla"));
        dialog_->setWindowModality(Qt::WindowModal);
        // The bar can reach 1000 before the replay ends, for instance on the last day of an
        // automatic play with lines still to come. The dialog must not close or reset itself then.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->setRange(0, 1000);
        dialog_->show();
    }
    const auto giorno = tryReadWhole(game_.board.text(BoardKey::giorno));
    const auto durata = tryReadWhole(game_.scenario.text(ScenarioKey::durata));
    // A day or duration that does not read as a whole number, or a duration of 0, falls back to
    // the file offset, which also avoids a division by zero.
    const bool ofTheRun = inLine && giorno && durata && *durata > 0;
    const QString day = QString::fromStdString(game_.board.text(BoardKey::giorno));
    dialog_->setLabelText(ofTheRun ? QStringLiteral("Rigioco della partita registrata: giorno %1 di %2")
                                         .arg(day, QString::fromStdString(game_.scenario.text(ScenarioKey::durata)))
                                   : QStringLiteral("Rigioco della partita registrata: giorno %1").arg(day));
    const double done = ofTheRun      ? double(*giorno) / double(*durata)
                        : bytes_ == 0 ? 0.0
                                      : double(offset_) / double(bytes_);
    // Day 30 of 120 gives 250. The clamp holds the bar at 1000 if the day passes the duration.
    dialog_->setValue(static_cast<int>(1000.0 * std::clamp(done, 0.0, 1.0)));
    QCoreApplication::processEvents();
    // The events just run may have destroyed the dialog, which clears the QPointer, so it is
    // tested before wasCanceled. The exception unwinds out of the replay through beforeLine or
    // betweenDays.
    if (!dialog_ || dialog_->wasCanceled()) throw record::ReplayStopped();
}

void ReplayProgress::close()
{
    // Closing twice is harmless: the pointer is cleared below, so the destructor finds nothing
    // left to do after an explicit close.
    if (!dialog_) return;
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
}

}  // namespace velisca::ui
