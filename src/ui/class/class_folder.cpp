// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_folder.hpp"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "record/class_replay.hpp"

namespace velisca::ui {

namespace {

// Files a save or a copy leaves beside a game while it writes (hidden temporary files, backups
// ending in "~") are no games of the class.
bool isGameOfTheFolder(const QFileInfo& info)
{
    return !info.isHidden() && !info.fileName().startsWith(QLatin1Char('.')) &&
           !info.fileName().endsWith(QLatin1Char('~')) && !info.isDir();
}

}  // namespace

ClassFolder::ClassFolder(int settleMs, QObject* parent) : QObject(parent), settleMs_(settleMs)
{
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMs);
    settle_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &ClassFolder::look);
    connect(&settle_, &QTimer::timeout, this, &ClassFolder::replaySettled);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { pause_.start(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { pause_.start(); });
}

// The replays under way finish their games (a class game takes milliseconds) before the folder
// they report to goes.
ClassFolder::~ClassFolder()
{
    stop_->store(true);
    for (QFuture<void>& replay : running_) replay.waitForFinished();
}

void ClassFolder::watch(const QString& folder)
{
    stop_->store(true);
    stop_ = std::make_shared<std::atomic<bool>>(false);
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    entries_.clear();
    folder_ = folder;
    watcher_.addPath(folder);
    look();
}

std::vector<record::GameFacts> ClassFolder::games() const
{
    std::vector<record::GameFacts> shown;
    for (const auto& [path, entry] : entries_)
        if (entry.shown) shown.push_back(entry.facts);
    return shown;
}

int ClassFolder::arriving() const
{
    return int(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.pending; }));
}

// What the folder holds now: new files and files whose size or time changed wait to settle;
// files gone leave the class.
void ClassFolder::look()
{
    const QDir dir(folder_);
    const QFileInfo self(folder_);
    QString problem;
    if (!self.exists())
        problem = QStringLiteral("La cartella %1 non c'è.").arg(QDir::toNativeSeparators(folder_));
    else if (!self.isDir())
        problem = QStringLiteral("%1 non è una cartella.").arg(QDir::toNativeSeparators(folder_));
    else if (!self.isReadable() || !self.isExecutable())
        problem =
            QStringLiteral("La cartella %1 non si può leggere: permesso negato.").arg(QDir::toNativeSeparators(folder_));
    const bool changedProblem = problem != problem_;
    problem_ = problem;
    if (!problem_.isEmpty()) {
        const bool hadGames = !entries_.empty();
        entries_.clear();
        if (hadGames || changedProblem) emit changed();
        // A folder that comes back (a network share) is watched again.
        if (!watcher_.directories().contains(folder_)) watcher_.addPath(folder_);
        pause_.start(4 * pauseMs);
        return;
    }
    if (!watcher_.directories().contains(folder_)) watcher_.addPath(folder_);

    bool anything = changedProblem;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::map<QString, Entry> seen;
    const QFileInfoList infos =
        dir.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : infos) {
        if (!isGameOfTheFolder(info)) continue;
        const QString path = info.absoluteFilePath();
        auto old = entries_.find(path);
        Entry entry = old != entries_.end() ? std::move(old->second) : Entry();
        const qint64 size = info.isFile() ? info.size() : 0;
        const QDateTime modified = info.lastModified();
        if (entry.size != size || entry.modified != modified) {
            entry.size = size;
            entry.modified = modified;
            entry.seenSince = now;
            entry.tries = 0;
            entry.pending = true;
            anything = true;
        }
        if (info.isFile() && !watcher_.files().contains(path)) watcher_.addPath(path);
        seen.emplace(path, std::move(entry));
    }
    anything = anything || seen.size() != entries_.size();
    entries_ = std::move(seen);
    if (anything) emit changed();
    scheduleSettle();
}

void ClassFolder::scheduleSettle()
{
    qint64 soonest = -1;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto& [path, entry] : entries_) {
        if (!entry.pending || entry.replaying) continue;
        const qint64 wait = std::max<qint64>(0, settleMs_ * (1 + entry.tries) - entry.seenSince.msecsTo(now));
        if (soonest < 0 || wait < soonest) soonest = wait;
    }
    if (soonest >= 0 && (!settle_.isActive() || settle_.remainingTime() > soonest)) settle_.start(int(soonest));
}

// The files that have stayed as they are long enough are replayed together, off this thread.
void ClassFolder::replaySettled()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<std::string> files;
    std::vector<QString> paths;
    std::vector<std::pair<qint64, QDateTime>> stamps;
    for (auto& [path, entry] : entries_) {
        if (!entry.pending || entry.replaying) continue;
        if (entry.seenSince.msecsTo(now) < settleMs_ * (1 + entry.tries)) continue;
        // Still the file that settled?
        const QFileInfo info(path);
        const qint64 size = info.isFile() ? info.size() : 0;
        if (size != entry.size || info.lastModified() != entry.modified) {
            entry.size = size;
            entry.modified = info.lastModified();
            entry.seenSince = now;
            continue;
        }
        entry.replaying = true;
        files.push_back(QFile::encodeName(path).toStdString());
        paths.push_back(path);
        stamps.emplace_back(entry.size, entry.modified);
    }
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [](const QFuture<void>& f) { return f.isFinished(); }),
        running_.end());
    if (!files.empty()) {
        running_.push_back(QtConcurrent::run([this, files, paths, stamps, stop = stop_] {
            record::replayClass(
                files,
                [&](std::size_t i, record::GameFacts& facts) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, path = paths[i], stamp = stamps[i], facts = std::move(facts), stop] {
                            if (!stop->load()) replayed(path, stamp.first, stamp.second, facts);
                        },
                        Qt::QueuedConnection);
                },
                stop.get());
        }));
    }
    scheduleSettle();
}

void ClassFolder::replayed(const QString& path, qint64 size, const QDateTime& modified, record::GameFacts facts)
{
    const auto at = entries_.find(path);
    if (at == entries_.end()) return;
    Entry& entry = at->second;
    entry.replaying = false;
    if (entry.size != size || entry.modified != modified) return scheduleSettle();  // changed meanwhile
    // Cut in the middle of its last line, or a record without its closing line, and changed a
    // moment ago: perhaps still being written or copied. Looked at again a few times, each after
    // a longer wait, before it is shown as it is; a file left so for long is shown at once.
    const bool changedLately = entry.modified.secsTo(QDateTime::currentDateTime()) < recentSeconds;
    if (facts.mayStillGrow() && changedLately && entry.tries < retries) {
        ++entry.tries;
        return scheduleSettle();
    }
    entry.facts = std::move(facts);
    entry.pending = false;
    entry.shown = true;
    emit changed();
}

}  // namespace velisca::ui
