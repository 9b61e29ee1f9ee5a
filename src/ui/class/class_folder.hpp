// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "record/game_facts.hpp"

namespace velisca::ui {

// A folder of recorded games that the students save into (in a classroom, a shared network
// folder), kept replayed as games arrive or change. The folder and its files are watched; a
// change is looked at after a short pause, and a file is replayed only once it has stayed as it
// is for a moment (settleMs), so a file still being written or copied is not read half-way.
// One that still ends in the middle of a line is looked at again a few times before it is shown
// as broken. Replays run off the window thread, side by side; each game is told as it finishes.
class ClassFolder final : public QObject {
    Q_OBJECT
public:
    static constexpr int pauseMs = 250;       // after a change, before the folder is looked at
    static constexpr int retries = 4;         // looks again at a file cut in the middle of a line
    static constexpr int recentSeconds = 30;  // ... when it changed this lately

    explicit ClassFolder(int settleMs = 1000, QObject* parent = nullptr);
    ~ClassFolder() override;

    // Watches the folder from now on, in place of the last one.
    void watch(const QString& folder);
    const QString& folder() const { return folder_; }

    // The games replayed so far, in the order of their file names.
    std::vector<record::GameFacts> games() const;
    // Files found or changed and not yet replayed: waiting to settle, or being replayed. A file
    // that changes keeps its last row meanwhile.
    int arriving() const;
    // Why the folder cannot be read, in Italian; empty while it can.
    const QString& problem() const { return problem_; }

signals:
    // The games, the files arriving or the folder's problem changed.
    void changed();

private:
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        QDateTime seenSince;  // when this size and time were first seen
        int tries = 0;
        bool pending = true;  // to be replayed once it settles
        bool replaying = false;
        bool shown = false;  // facts to show: the last version replayed, while a newer settles
        record::GameFacts facts;
    };

    void look();
    void replaySettled();
    void replayed(const QString& path, qint64 size, const QDateTime& modified, record::GameFacts facts);
    void scheduleSettle();

    int settleMs_;
    QString folder_;
    QString problem_;
    QFileSystemWatcher watcher_;
    QTimer pause_;
    QTimer settle_;
    std::map<QString, Entry> entries_;
    // Replays under way are told to stop when the folder changes or the window closes.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<QFuture<void>> running_;
};

}  // namespace velisca::ui
