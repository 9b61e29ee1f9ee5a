// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

#include "record/game_record.hpp"
#include "record/scenario_file.hpp"
#include "model/game.hpp"
#include "ui/files/file_dialogs.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/board/presses.hpp"

class QWidget;

namespace velisca::ui {

class WindowHost;

// A file opened in the window, read and checked whole: a scenario file (only scenario lines)
// or a recorded game (any script that presses).
struct OpenedFile {
    cli::ScriptFile file;
    bool isScenario = false;
    cli::ScenarioTexts scenario;         // a scenario file's texts
    std::vector<cli::ScriptLine> lines;  // a recorded game's lines
};

// The game's files: the record of the game since the program started (and its copy on disk as
// the game goes on, with --record), scenario files and recorded games opened and saved. Every
// save goes to a temporary file beside the target and is renamed over it only once complete.
class GameFiles final : public Presses {
public:
    GameFiles(Game& game, MessageBoxes& boxes);
    ~GameFiles() override;

    void press(cli::ScriptLine::Kind press, const std::function<void()>& handler) override;
    // Automatic play lets the player in between two days, and goes on.
    void passEnded();
    void passResumed();

    // The record goes to path as well, flushed after every press; a file already there is kept
    // as path~. False, after a box saying why, when the file cannot be written.
    bool recordTo(QWidget* over, const QString& path);

    // Reads a file for the board or the command line; nothing, after a box naming the file, the
    // line and the reason, when it does not load.
    std::optional<OpenedFile> read(QWidget* over, const QString& path);
    // Reads a scenario file for the scenario window: any other line is refused the same way.
    std::optional<cli::ScenarioTexts> readScenario(QWidget* over, const QString& path);

    // Plays a recorded game into the game from the start; its messages are not shown (the day
    // book keeps them). The record continues from the file's lines.
    void replay(const OpenedFile& opened, WindowHost& host);

    // Asks for a name and writes the scenario's 41 texts or the record; false when cancelled
    // or failed (after a box saying why).
    bool saveScenario(QWidget* over);
    bool saveGame(QWidget* over);
    bool writeScenarioTo(QWidget* over, const QString& path);
    bool writeGameTo(QWidget* over, const QString& path);

    const cli::GameRecord& record() const { return *record_; }

    // The file dialogs to ask with; the desktop's unless a test gives its own.
    void useDialogs(FileDialogs& dialogs) { dialogs_ = &dialogs; }
    FileDialogs& dialogs() { return *dialogs_; }

private:
    bool writeWhole(QWidget* over, const QString& path, const std::string& text);
    void showFailure(QWidget* over, const QString& what);
    void streamAdded();

    Game& game_;
    MessageBoxes& boxes_;
    DesktopFileDialogs desktopDialogs_;
    FileDialogs* dialogs_ = &desktopDialogs_;
    std::unique_ptr<cli::GameRecord> record_;
    std::unique_ptr<QFile> recordFile_;
};

}  // namespace velisca::ui
