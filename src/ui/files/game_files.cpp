// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/game_files.hpp"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "record/lesson_identity.hpp"
#include "record/lesson_run.hpp"
#include "record/play_line.hpp"
#include "model/demand_generator.hpp"
#include "ui/board/window_host.hpp"
#include "ui/files/italian_reasons.hpp"
#include "ui/files/lesson_title.hpp"
#include "ui/files/replay_progress.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

// Keeps the record of the game in step with its presses, and turns files into scenarios, lessons
// and games and back. A press runs between two calls to record_, and the text it adds is then
// appended to recordFile_, if one is open. Opening reads and checks a file whole before the caller
// touches the game; a replay resets the game, plays the lines and makes the record continue from
// them. The file on disk has to follow the record: additions are appended, a change further up
// needs the whole file replaced, and a failed write ends the recording while the game goes on.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A file named "-" is that file: the window never reads its standard input.
std::string localName(const QString& path)
{
    return QFile::encodeName(path == QLatin1String("-") ? QStringLiteral("./-") : path).toStdString();
}

// "FILE, riga N: reason", in Italian.
QString whereAndWhy(const record::ScriptFileError& error)
{
    const QString file = QString::fromStdString(error.file());
    const QString reason = QString::fromStdString(record::italianReason(error));
    // A line number of zero or less blames the file as a whole, so no "riga" is shown.
    if (error.line() <= 0) return QStringLiteral("%1: %2").arg(file, reason);
    return QStringLiteral("%1, riga %2: %3").arg(file).arg(error.line()).arg(reason);
}

// A file that could not be read as text at all is taken for a lesson when one of its first
// lines sets a lesson's field: its message then speaks of a lesson, in Italian.
bool readsLikeALesson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // At most the first 1048576 bytes are looked at, so a huge file costs little here. The field
    // has to start a line: the first line has no newline before it, hence the two tests.
    const QByteArray start = file.read(qint64{1} << 20);
    return start.startsWith("lezione.") || start.contains("\nlezione.");
}

// The message of a file that failed, for the board or the scenario window: a lesson's in Italian.
QString failureText(const record::ScriptFileError& error, bool lesson, const QString& otherwise)
{
    if (lesson) return QStringLiteral("La lezione non è stata aperta.\n") + whereAndWhy(error);
    return otherwise + italianError(error);
}

record::ScenarioTexts allTextsOf(const record::Lesson& lesson)
{
    const Scenario scenario = record::lessonScenario(lesson);
    record::ScenarioTexts texts;
    // Every key is walked, so the list replaces the whole scenario and no text of the one before
    // stays behind.
    for (std::size_t i = 0; i < Scenario::size; ++i)
        texts.emplace_back(Scenario::key(i), scenario.text(Scenario::key(i)));
    return texts;
}

// The lesson a recorded game's header names.
std::optional<record::LessonIdentity> lessonNamedBy(const record::ScriptFile& file)
{
    std::string header;
    for (const record::NumberedLine& line : file.lines()) {
        // The header is the unbroken run of # lines at the top; a # line further down is not
        // looked at.
        if (!line.text.starts_with('#')) break;
        header.append(line.text).append("\n");
    }
    return record::lessonOfRecord(header);
}

// Every line is read, the first that is no command raising; true when none of them presses.
bool onlyScenarioLines(const record::ScriptFile& file)
{
    bool onlyScenario = true;
    for (const record::NumberedLine& line : file.lines()) {
        const record::ScriptLine::Kind kind = file.read(line).kind;
        if (kind != record::ScriptLine::Kind::nothing && kind != record::ScriptLine::Kind::scenarioText)
            onlyScenario = false;
    }
    return onlyScenario;
}

// The way back from localName, for showing names in boxes; a "-" that went through it comes back
// as "./-".
QString localPath(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

}  // namespace

GameFiles::GameFiles(Game& game, MessageBoxes& boxes)
    : game_(game),
      boxes_(boxes),
      record_(std::make_unique<record::GameRecord>(demandGenerator::startUpSeed(), record::headerDateNow()))
{
}

GameFiles::~GameFiles() = default;

void GameFiles::press(record::ScriptLine::Kind press, const std::function<void()>& handler)
{
    // The record is told first, while the game still stands as the player saw it when pressing.
    record_->beforePress(game_, press);
    try {
        // Only a confirmation asks for a seed, with the lesson's rules or null when there is no
        // lesson. The seed is recorded before the handler runs, so it stands in the record ahead
        // of what the press does.
        if (press == record::ScriptLine::Kind::confirm)
            if (const auto seed = record::beginRun(lesson_ ? &lesson_->rules : nullptr))
                record_->seededBeforePress(*seed);
        handler();
    } catch (...) {
        // A press that threw is recorded too, marked by the true, and goes to disk before the
        // exception travels on, since the caller may not recover from it.
        record_->afterPress(game_, true);
        streamAdded();
        throw;
    }
    record_->afterPress(game_, false);
    streamAdded();
}

void GameFiles::passEnded()
{
    record_->passEnded(game_);
    streamAdded();
}

void GameFiles::passResumed()
{
    record_->passResumed(game_);
    streamAdded();
}

void GameFiles::showFailure(QWidget* over, const QString& what)
{
    boxes_.show(over, MessageBoxes::Kind::error, QString::fromLatin1(boxCaption), what);
}

bool GameFiles::recordTo(QWidget* over, const QString& path)
{
    std::string reason;
    // The file starts with the whole record so far, so recording can begin in the middle of a
    // game. On failure recordFile_ is null, and the presses go on without a file.
    recordFile_ = record::RecordFile::open(localName(path), record_->text(), reason);
    if (!recordFile_) {
        const QString why = reason == record::recordFileTaken
                                ? QStringLiteral(
                                      "un'altra partita di Velisca si sta registrando in quel file. "
                                      "Questa partita non viene registrata.")
                                : italianReason(reason);
        showFailure(over, QStringLiteral("La partita non si può registrare in %1: %2").arg(path, why));
        return false;
    }
    // The text just written already holds the pending additions; left in place, they would be
    // appended a second time by the next press.
    record_->takeAdded();
    return true;
}

// The press is on disk before the player's next one, whole or not at all: a game that ends by a
// crash or a closed window keeps every press made, sealed.
void GameFiles::streamAdded()
{
    // Taken even when no file is open, so that additions do not pile up; a later recordTo writes
    // the whole text anyway.
    const std::string_view added = record_->takeAdded();
    if (!recordFile_ || added.empty()) return;
    std::string reason;
    if (recordFile_->append(added, reason)) return;
    // The message needs the file's path, so it is built before the reset. The reset comes before
    // the box, so that a press made while the box is up finds no file and does not fail again.
    const QString failure = QStringLiteral(
                                "La registrazione della partita in %1 si è fermata: %2. Il file tiene la partita fino "
                                "alla mossa precedente.")
                                .arg(localPath(recordFile_->path()), italianReason(reason));
    recordFile_.reset();
    showFailure(nullptr, failure);
}

void GameFiles::remember(const QString& path, const record::ScriptFile& file)
{
    // Reached only after the parsing that can refuse a file, so a refused one leaves the game's
    // name and title as they were.
    opened_ = QFileInfo(path).fileName();
    openedTitle_ = lessonTitleOf(file);
}

QString GameFiles::gameName() const
{
    return recordFile_ ? QFileInfo(localPath(recordFile_->path())).fileName() : opened_;
}

// The lesson the record names (a game played from a lesson, or a replayed game of one), else
// what the file last opened says of itself.
QString GameFiles::lessonTitle() const
{
    if (const auto& named = record_->lesson()) return QString::fromStdString(named->title);
    if (lesson_) return QString::fromStdString(lesson_->title);
    return openedTitle_;
}

std::optional<OpenedFile> GameFiles::read(QWidget* over, const QString& path)
{
    // Declared outside the try so that the handler can tell how far reading got. If it is set, the
    // text was read and the lesson's own reader raised; if it is empty, readsLikeALesson has to
    // look at the file itself.
    std::optional<record::ScriptFile> file;
    try {
        file.emplace(record::ScriptFile::read(localName(path)));
        if (record::isLessonFile(*file)) {
            OpenedFile opened{std::move(*file), true, {}, {}, {}};
            // From here on the text is read through opened.file, as *file has been moved from.
            opened.lesson = record::readLessonFile(opened.file);
            opened.scenario = allTextsOf(*opened.lesson);
            remember(path, opened.file);
            return opened;
        }
    } catch (const record::ScriptFileError& error) {
        showFailure(
            over, failureText(error, file || readsLikeALesson(path), QStringLiteral("Il file non è stato aperto.\n")));
        return std::nullopt;
    }
    try {
        OpenedFile opened{std::move(*file), false, {}, {}, record::RecordState::notARecord};
        // This also checks every line of a recorded game, so a bad one is refused here with its
        // line.
        opened.isScenario = onlyScenarioLines(opened.file);
        if (opened.isScenario) opened.scenario = record::readScenarioFile(opened.file);
        remember(path, opened.file);
        opened.state = record::recordStateOf(opened.file.text());
        return opened;
    } catch (const record::ScriptError& error) {
        showFailure(over, QStringLiteral("Il file non è stato aperto.\n") + italianError(error));
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        showFailure(
            over, QStringLiteral("Il file non è stato aperto.\n%1: non c'è memoria abbastanza per leggerlo.").arg(path));
        return std::nullopt;
    }
}

std::optional<OpenedScenario> GameFiles::readScenario(QWidget* over, const QString& path)
{
    std::optional<record::ScriptFile> file;
    try {
        file.emplace(record::ScriptFile::read(localName(path)));
        if (record::isLessonFile(*file)) {
            record::Lesson lesson = record::readLessonFile(*file);
            record::ScenarioTexts texts = allTextsOf(lesson);
            remember(path, *file);
            return OpenedScenario{std::move(texts), std::move(lesson)};
        }
    } catch (const record::ScriptFileError& error) {
        showFailure(over, failureText(error, file || readsLikeALesson(path),
                                      QStringLiteral("Lo scenario non è stato aperto.\n")));
        return std::nullopt;
    }
    try {
        OpenedScenario opened{record::readScenarioFile(*file), std::nullopt};
        remember(path, *file);
        return opened;
    } catch (const record::ScriptFileError& error) {
        QString text = QStringLiteral("Lo scenario non è stato aperto.\n") + italianError(error);
        // The test is on the English reason, before translation. If the scenario reader's wording
        // changes, this has to change with it, or the hint about recorded games is lost.
        if (error.reason().starts_with("not a scenario line"))
            text += QStringLiteral("\nUna partita registrata si apre dal tabellone: Partita > Apri…");
        showFailure(over, text);
        return std::nullopt;
    }
}

QString GameFiles::replay(QWidget* over, const OpenedFile& opened, WindowHost& host)
{
    ReplayProgress progress(over, game_, opened.file.text().size());
    // Ends the quiet on every way out, an exception included. It is declared after progress and so
    // destroyed before it: the host lets go of the callback while the progress it refers to still
    // exists.
    struct Quiet {
        WindowHost& host;
        Quiet(WindowHost& h, ReplayProgress& progress) : host(h)
        {
            host.setQuiet(true, [&progress] { progress.betweenDays(); });
        }
        ~Quiet() { host.setQuiet(false); }
    } quiet(host, progress);
    record::resetGame(game_);
    const record::ReplayEnd end =
        record::replayLines(game_, opened.file, [&progress](std::size_t offset) { progress.beforeLine(offset); });
    progress.close();
    // From here the record is that of the replayed lines, up to where the replay ended, and no
    // longer that of the game before.
    record_->continueFrom(opened.file, end.played, end.stoppedInLine, game_, record::headerDateNow());
    QString notes = replayNotes(opened, end);
    if (recordFile_ && end.stoppedInLine) {
        // No record of whole lines would play the game again to where it stands.
        notes += QStringLiteral(
                     "\nLa registrazione della partita in %1 si è fermata: il file tiene la partita di "
                     "prima.")
                     .arg(localPath(recordFile_->path()));
        // With no file left, restreamWhole below replaces nothing, and the earlier game stays on
        // disk as the note says.
        recordFile_.reset();
    }
    // The game is no longer the lesson's own, but its record keeps telling which lesson it was.
    lesson_.reset();
    // Set after continueFrom and before restreamWhole, so one rewrite of the file carries both the
    // lines and the lesson's name.
    record_->setLesson(lessonNamedBy(opened.file));
    restreamWhole();
    return notes;
}

// The record changed from its start: the file on disk becomes it anew, whole or not at all.
void GameFiles::restreamWhole()
{
    // As in recordTo, the whole text is about to be written, so the pending additions must not be
    // appended after it.
    record_->takeAdded();
    if (!recordFile_) return;
    std::string reason;
    if (recordFile_->replace(record_->text(), reason)) return;
    const QString failure = QStringLiteral("La registrazione della partita in %1 si è fermata: %2")
                                .arg(localPath(recordFile_->path()), italianReason(reason));
    recordFile_.reset();
    showFailure(nullptr, failure);
}

void GameFiles::setLesson(std::optional<record::Lesson> lesson)
{
    lesson_ = std::move(lesson);
    std::optional<record::LessonIdentity> identity;
    if (lesson_) identity = record::identityOf(*lesson_);
    // When the record already names this lesson, or none follows none, the file is not rewritten.
    // lesson_ has been replaced all the same, as its contents may differ.
    if (identity == record_->lesson()) return;
    record_->setLesson(identity);
    restreamWhole();
}

QString GameFiles::replayNotes(const OpenedFile& opened, const record::ReplayEnd& end) const
{
    const QString name = localPath(opened.file.name());
    QStringList notes;
    if (opened.state == record::RecordState::incomplete)
        notes << QStringLiteral(
                     "La partita registrata in %1 è incompleta: manca la riga che la chiude (il gioco "
                     "si è chiuso prima di scriverla, o il disco era pieno).")
                     .arg(name);
    if (opened.state == record::RecordState::modified)
        notes << QStringLiteral(
                     "La partita registrata in %1 è modificata: non è più quella che il gioco ha "
                     "scritto (la somma di controllo della riga che la chiude non corrisponde).")
                     .arg(name);
    // The day is read off the board, so the notes have to be made after the replay and before
    // anything else moves the game.
    if (end.stopped)
        notes << QStringLiteral("La partita è stata rigiocata fino al giorno %1: il resto non è stato giocato.")
                     .arg(fromUtf8(game_.board.text(BoardKey::giorno)));
    // With a limit of 100 days, a game of 100 gives no note, and one of 130 says that the first
    // 100 of 130 are shown.
    if (game_.book.daysRecorded() > static_cast<std::int64_t>(game_.book.limit())) {
        const QLocale italian(QLocale::Italian);
        notes << QStringLiteral(
                     "Sono stati giocati %1 giorni: \u00abRegistro\u00bb e \u00abAndamento\u00bb ne "
                     "mostrano i primi %2, il riepilogo li conta tutti.")
                     .arg(italian.toString(qlonglong(game_.book.daysRecorded())),
                          italian.toString(qulonglong(game_.book.limit())));
    }
    // With no notes this is an empty string, which the caller takes as nothing to tell.
    return notes.join(u'\n');
}

bool GameFiles::writeWhole(QWidget* over, const QString& path, const std::string& text)
{
    const std::optional<QString> failure = saveWholeText(path, text);
    if (!failure) return true;
    showFailure(over, QStringLiteral("Il file %1 non è stato salvato: %2").arg(path, italianReason(*failure)));
    return false;
}

bool GameFiles::writeScenarioTo(QWidget* over, const QString& path)
{
    std::string text;
    try {
        // The text is made whole before the target is touched, so an error here leaves a file
        // already there as it was.
        text = lesson_ ? record::lessonFileText(*lesson_, game_.scenario, record::headerDateNow())
                       : record::scenarioFileText(game_.scenario, record::headerDateNow());
    } catch (const record::ScriptError& error) {
        showFailure(over, QStringLiteral("Lo scenario non è stato salvato: %1").arg(italianError(error)));
        return false;
    }
    return writeWhole(over, path, text);
}

bool GameFiles::writeGameTo(QWidget* over, const QString& path)
{
    // A record with a problem is not written at all, and the player is told the problem instead.
    if (!record_->problem().empty()) {
        showFailure(over, QStringLiteral("La partita non è stata salvata: %1").arg(fromUtf8(record_->problem())));
        return false;
    }
    // The closing line is computed from the very text it seals and added to a copy, so the record
    // stays open and the game can go on and be saved again.
    return writeWhole(over, path, record_->text() + record::closingLineOf(record_->text()));
}

bool GameFiles::saveScenario(QWidget* over)
{
    const QString path = dialogs_->saveName(over, QStringLiteral("Salva scenario"),
                                            lesson_ ? QStringLiteral("lezione.txt") : QStringLiteral("scenario.txt"));
    // A cancelled dialog returns false without a box; a failure has already shown its own.
    return !path.isEmpty() && writeScenarioTo(over, path);
}

bool GameFiles::saveGame(QWidget* over)
{
    const QString path = dialogs_->saveName(over, QStringLiteral("Salva partita"), QStringLiteral("partita.txt"));
    return !path.isEmpty() && writeGameTo(over, path);
}

}  // namespace velisca::ui
