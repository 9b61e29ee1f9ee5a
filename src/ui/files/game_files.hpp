// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "record/game_record.hpp"
#include "record/lesson_file.hpp"
#include "record/play_line.hpp"
#include "record/record_file.hpp"
#include "record/record_seal.hpp"
#include "record/scenario_file.hpp"
#include "model/game.hpp"
#include "ui/files/file_dialogs.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/board/presses.hpp"

class QWidget;

namespace velisca::ui {

class WindowHost;

// A file opened in the window, read and checked whole: a scenario file (only scenario lines),
// a lesson (a scenario file with a lesson's header) or a recorded game (any script that
// presses), whose lines are read again as it is replayed.
struct OpenedFile {
    record::ScriptFile file;
    bool isScenario = false;
    record::ScenarioTexts scenario;        // a scenario file's texts; all 41 of a lesson's
    std::optional<record::Lesson> lesson;  // a lesson's header and text
    record::RecordState state = record::RecordState::notARecord;
};

// A scenario file or a lesson, as the scenario window opens it.
struct OpenedScenario {
    record::ScenarioTexts texts;
    std::optional<record::Lesson> lesson;
};

// The game's files: the record of the game since the program started (and its copy on disk as
// the game goes on, with --record), scenario files and recorded games opened and saved. Every
// save goes to a temporary file beside the target and is renamed over it only once complete.
class GameFiles final : public Presses {
public:
    GameFiles(Game& game, MessageBoxes& boxes);
    ~GameFiles() override;

    void press(record::ScriptLine::Kind press, const std::function<void()>& handler) override;
    // Automatic play lets the player in between two days, and goes on.
    void passEnded();
    void passResumed();

    // The record goes to path as well, written after every press and sealed by its closing
    // line; a file already there is kept as path~. The file is this game's until it ends: a
    // second game asking for it records nowhere. False, after a box saying why, when the file
    // cannot be written or is taken.
    bool recordTo(QWidget* over, const QString& path);

    // Reads a file for the board or the command line; nothing, after a box naming the file, the
    // line and the reason, when it does not load.
    std::optional<OpenedFile> read(QWidget* over, const QString& path);
    // Reads a scenario file or a lesson for the scenario window: any other line is refused the
    // same way.
    std::optional<OpenedScenario> readScenario(QWidget* over, const QString& path);

    // The lesson the game is played from: its confirmations take the lesson's seed, the record
    // names it, and "Salva scenario…" writes a lesson. None for a game of no lesson (a scenario
    // file opened), whose record then names none.
    void setLesson(std::optional<record::Lesson> lesson);
    const std::optional<record::Lesson>& lesson() const { return lesson_; }

    // Plays a recorded game into the game from the start; its messages are not shown (the day
    // book keeps them). A long replay shows its progress, with "Annulla" to stop it at the day
    // it has reached, and keeps the window answering. The record continues from the lines
    // played. Returns what the player is to be told once the board shows the game: that the
    // record is not whole ("incompleta", "modificata"), that the replay was stopped, or that the
    // game played past the days the day book keeps; empty when there is nothing to tell.
    QString replay(QWidget* over, const OpenedFile& opened, WindowHost& host);

    // Asks for a name and writes the scenario's 41 texts (with the lesson's header and text in
    // a game of a lesson) or the record; false when cancelled or failed (after a box saying why).
    bool saveScenario(QWidget* over);
    bool saveGame(QWidget* over);
    bool writeScenarioTo(QWidget* over, const QString& path);
    bool writeGameTo(QWidget* over, const QString& path);

    const record::GameRecord& record() const { return *record_; }

    // Whose game this is, for its report: the name of the file it is recorded to, else of the
    // file last opened; empty when neither. And the title of the lesson it is played from.
    QString gameName() const;
    QString lessonTitle() const;

    // The file dialogs to ask with; the desktop's unless a test gives its own.
    void useDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }
    FileDialogs& dialogs() { return *dialogs_; }

private:
    void remember(const QString& path, const record::ScriptFile& file);
    bool writeWhole(QWidget* over, const QString& path, const std::string& text);
    void showFailure(QWidget* over, const QString& what);
    QString replayNotes(const OpenedFile& opened, const record::ReplayEnd& end) const;
    void streamAdded();
    void restreamWhole();

    Game& game_;
    MessageBoxes& boxes_;
    DesktopFileDialogs desktopDialogs_;
    FileDialogs* dialogs_ = &desktopDialogs_;
    std::unique_ptr<record::GameRecord> record_;
    std::unique_ptr<record::RecordFile> recordFile_;
    std::optional<record::Lesson> lesson_;
    QString opened_;       // the name of the file last opened
    QString openedTitle_;  // the title it gives itself
};

}  // namespace velisca::ui
