// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QWidget>
#include <memory>

#include "model/game.hpp"
#include "ui/board/board_frame.hpp"
#include "ui/board/board_layout.hpp"
#include "ui/debrief/debrief.hpp"
#include "ui/app/event_boundary.hpp"
#include "ui/board/field_marks.hpp"
#include "ui/files/game_files.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/board/record_view.hpp"
#include "ui/board/tutor_keys.hpp"
#include "ui/board/vehicle_lanes.hpp"
#include "ui/board/window_host.hpp"

namespace velisca::ui {

class ClassWindow;
class TDati;
class GuideWindow;
class LessonWindow;
class ScenarioFileButtons;

// The main board: the chain from the factory to the shops, with every value of the board in
// the control of its name, and the buttons of play. It is the client area of its frame, the
// window that carries the menu bar; showing or closing the board shows or closes the frame,
// and closing the frame ends the game.
class TMenuGEN : public QWidget {
    Q_OBJECT
public:
    explicit TMenuGEN(MessageBoxes& boxes);
    ~TMenuGEN() override;

    // The scenario window, shown modally over the board.
    TDati& Dati() { return *Dati_; }

    // The window that holds the board under its menu bar, and the items of its menus.
    BoardFrame& frame() { return *frame_; }
    const BoardActions& actions() const { return frame_->actions(); }
    // The game the board shows: its scenario, board and day books.
    const Game& game() const { return game_; }
    // The run's charts, day table and exports.
    Debrief& debrief() { return *debrief_; }

    void setVisible(bool visible) override;

    // The game's files: its record, the scenario files and recorded games opened and saved.
    GameFiles& files() { return files_; }
    // The file the game starts with (velisca FILE), read at once (so that a record written to
    // the same file afterwards cannot clobber it): a scenario file fills the scenario window
    // that opens at start; a recorded game is replayed onto the board instead.
    void openAtStart(const QString& path);
    // Opens a scenario file (a new game with its scenario) or replays a recorded game.
    void openFile(const QString& path);

    // "Classe": the recorded games of a folder, ranked and followed as they arrive; a double
    // click there replays a game on the board. The window opened so far, else null.
    ClassWindow& openClass(const QString& folder);
    ClassWindow* classWindow() const { return class_; }
    // How long a file of the class must stay as it is before it is read (tests shorten it).
    void setClassSettleMs(int ms) { classSettleMs_ = ms; }

    // The window of the lesson the game is played from; null until a lesson is opened.
    LessonWindow* lessonWindow() const { return lessonWindow_; }
    // Where "Partita › Lezioni" finds its lessons; the installed ones unless a test says.
    void listLessonsOf(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the board's window ends the game at once, even in the middle of automatic play.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void calcoloClick();
    void calcoloKeyPress(const QString& typed);
    void NuovaClick();
    void VediDatiClick();
    void suggerimentoClick();
    void AutomaticoClick();
    void showAbout();
    void showGuide();
    void apriClick();
    void classeClick();
    void connectScenarioFiles();
    void openScenarioInWindow(const QString& path);
    void replayGame(const OpenedFile& opened);
    void connectLessons();
    void apriLezioneClick();
    // The game is played from lesson from now on, or from none.
    void startLesson(std::optional<record::Lesson> lesson);
    // The lesson's window and menu item follow the game's lesson.
    void showLesson();
    bool lessonAllows(TutorCommand command) const;

    QList<QAction*> windowShortcuts() const;
    void bind(QPushButton* button, void (TMenuGEN::*handler)());
    void connectMenus();
    void showChanges();

    EventBoundary boundary_;
    WindowHost host_;
    Game game_;
    BoardButtons buttons_;
    VehicleLanes lanes_;
    RecordView<Board> view_;
    BoardMarks marks_;
    TDati* Dati_;
    GameFiles files_;
    ScenarioFileButtons* fileButtons_ = nullptr;  // on the scenario window
    std::optional<OpenedFile> startFile_;
    std::unique_ptr<BoardFrame> frame_;
    Debrief* debrief_;
    GuideWindow* guide_ = nullptr;
    LessonWindow* lessonWindow_ = nullptr;
    QString lessonFolder_;
    ClassWindow* class_ = nullptr;
    int classSettleMs_ = 1000;
    bool classClosesWithTheBoard_ = false;
    bool activated_ = false;
    bool showingFrame_ = false;
};

}  // namespace velisca::ui
