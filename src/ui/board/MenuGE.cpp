// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/MenuGE.hpp"

#include <QAction>
#include <QEvent>
#include <QTimer>

#include "advice/advisor.hpp"
#include "advice/automatic_play.hpp"
#include "model/day_step.hpp"
#include "model/new_game.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/app/about_box.hpp"
#include "ui/class/class_window.hpp"
#include "ui/app/guide_window.hpp"
#include "ui/board/find_control.hpp"
#include "ui/widgets/key_button.hpp"
#include "ui/app/screen_placement.hpp"
#include "ui/files/scenario_file_buttons.hpp"

namespace velisca::ui {

// Joins the player's actions to the game and the game's values to the windows. Play buttons and
// typed keys run their handlers through boundary_, and the handlers that play hand the model's
// function to files_.press together with the kind of script line it stands for. showChanges, given
// to boundary_, refreshes the board, the scenario window and the debrief. The first showing queues
// FormActivate, which runs once and either takes up the start file or opens the scenario window.
TMenuGEN::TMenuGEN(MessageBoxes& boxes)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      boundary_(boxes),
      host_(boundary_, *this),
      game_(host_),
      buttons_(buildBoard(*this)),
      lanes_(*this),
      view_(game_.board, *this),
      marks_(game_.board, *this),
      Dati_(new TDati(game_, boundary_, *this)),
      files_(game_, boxes)
{
    setObjectName(QStringLiteral("MenuGEN"));
    setWindowTitle(QStringLiteral("Velisca - Simulazione catena logistica di distribuzione - ing. Dorvani"));
    setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    resize(boardSize);
    frame_ = std::make_unique<BoardFrame>(*this);  // centred on the screen
    // The filter is how eventFilter gets to see the frame's close event.
    frame_->installEventFilter(this);
    debrief_ = new Debrief(game_, boundary_.boxes(), *this);
    host_.followDaysWith([this] { debrief_->dayPlayed(); });
    // connectMenus uses both frame_ and debrief_, so they must exist by now.
    connectMenus();
    Dati_->recordPressesIn(files_);
    host_.letInputInWith([this] { files_.passEnded(); }, [this] { files_.passResumed(); });
    connectScenarioFiles();
    connectLessons();
    // host_ is built before lanes_ and Dati_ because game_ takes it in its constructor, so it can
    // be given them only here.
    host_.attach(lanes_, *Dati_);
    boundary_.showChangesWith([this] { showChanges(); });

    bind(buttons_.calcolo, &TMenuGEN::calcoloClick);
    bind(buttons_.Nuova, &TMenuGEN::NuovaClick);
    bind(buttons_.VediDati, &TMenuGEN::VediDatiClick);
    bind(buttons_.suggerimento, &TMenuGEN::suggerimentoClick);
    bind(buttons_.Automatico, &TMenuGEN::AutomaticoClick);
    connect(buttons_.calcolo, &KeyButton::typed, this,
            [this](const QString& typed) { boundary_.run(this, [this, typed] { calcoloKeyPress(typed); }); });

    // The first control of the tab order has the focus when the board opens.
    findControl(*this, QStringLiteral("Pos_Ma"))->setFocus();
}

// The frame goes first, handing the board back, which then takes its controls with it.
// The scenario window's file buttons go before the frame whose menu they reach.
TMenuGEN::~TMenuGEN()
{
    delete fileButtons_;
    frame_->releaseBoard();
}

void TMenuGEN::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Showing or hiding the frame can call this method again for the board inside it;
    // showingFrame_ stops that second round. frame_ is null until the constructor has made it, and
    // a frame already in the wanted state is left alone.
    if (showingFrame_ || !frame_ || frame_->isVisible() == visible) return;
    showingFrame_ = true;
    frame_->setVisible(visible);
    showingFrame_ = false;
}

void TMenuGEN::connectMenus()
{
    const BoardActions& menus = frame_->actions();
    // The inner lambdas copy the handler, since they run long after this function has returned.
    // Naming the board as context drops the connections when it is destroyed.
    const auto runs = [this](QAction* item, void (TMenuGEN::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { boundary_.run(this, [this, handler] { (this->*handler)(); }); });
    };
    runs(menus.nuovaPartita, &TMenuGEN::NuovaClick);
    runs(menus.apri, &TMenuGEN::apriClick);
    connect(menus.salvaScenario, &QAction::triggered, this,
            [this] { boundary_.run(this, [this] { files_.saveScenario(frame_.get()); }); });
    connect(menus.salvaPartita, &QAction::triggered, this,
            [this] { boundary_.run(this, [this] { files_.saveGame(frame_.get()); }); });
    for (QAction* item : {menus.apri, menus.salvaScenario, menus.salvaPartita}) item->setEnabled(true);
    connect(menus.esci, &QAction::triggered, frame_.get(), &QWidget::close);
    connect(frame_.get(), &BoardFrame::closed, debrief_, &Debrief::closeWindows);
    const auto opens = [this](QAction* item, auto open) {
        connect(item, &QAction::triggered, this,
                [this, open] { boundary_.run(this, [this, open] { (debrief_->*open)(); }); });
        item->setEnabled(true);
    };
    opens(menus.andamento, &Debrief::openCharts);
    opens(menus.registro, &Debrief::openLog);
    opens(menus.esportaGiornate, &Debrief::exportDaysAsked);
    opens(menus.esportaResoconto, &Debrief::exportReportAsked);
    runs(menus.classe, &TMenuGEN::classeClick);
    menus.classe->setEnabled(true);
    runs(menus.guida, &TMenuGEN::showGuide);
    runs(menus.informazioni, &TMenuGEN::showAbout);
    debrief_->shareShortcuts(windowShortcuts());
    // The names are read at the time of asking, so the heading follows whichever game or lesson is
    // open then.
    debrief_->nameGameWith([this] { return ReportHeading{files_.gameName(), files_.lessonTitle(), {}}; });
}

// The menu items whose keys work from every window of the game.
QList<QAction*> TMenuGEN::windowShortcuts() const
{
    const BoardActions& menus = frame_->actions();
    return {menus.andamento, menus.registro, menus.guida};
}

void TMenuGEN::classeClick()
{
    const QString folder =
        files_.dialogs().folderName(frame_.get(), QStringLiteral("Cartella delle partite della classe"));
    // An empty name opens nothing and leaves a class window that is already open on its folder.
    if (!folder.isEmpty()) openClass(folder);
}

ClassWindow& TMenuGEN::openClass(const QString& folder)
{
    // The window is made once and later calls only give it another folder. classSettleMs_ is read
    // here alone, so setClassSettleMs has no effect after the first call.
    if (!class_)
        class_ = new ClassWindow(
            boundary_.boxes(), *this,
            [this](const QString& path) {
                boundary_.run(this, [this, path] {
                    openFile(path);
                    frame_->raise();
                    frame_->activateWindow();
                });
            },
            classSettleMs_);
    // Each call passes here, and connect would add one more connection every time; the flag keeps
    // it to one.
    if (!classClosesWithTheBoard_) {
        classClosesWithTheBoard_ = true;
        connect(frame_.get(), &BoardFrame::closed, class_, &QWidget::close);
    }
    class_->watch(folder);
    class_->show();
    class_->raise();
    class_->activateWindow();
    return *class_;
}

void TMenuGEN::showGuide()
{
    // Made at the first request and kept, so the shortcuts are added to it once.
    if (!guide_) {
        guide_ = new GuideWindow(this);
        guide_->addActions(windowShortcuts());
    }
    guide_->open(*frame_);
}

void TMenuGEN::showAbout()
{
    boundary_.boxes().show(frame_.get(), MessageBoxes::Kind::about, aboutCaption(), aboutText());
}

void TMenuGEN::bind(QPushButton* button, void (TMenuGEN::*handler)())
{
    connect(button, &QPushButton::clicked, this,
            [this, handler] { boundary_.run(this, [this, handler] { (this->*handler)(); }); });
}

// A new view of the game's values needs its refresh added here to follow the changes with the
// others.
void TMenuGEN::showChanges()
{
    view_.refresh();
    marks_.refresh();
    Dati_->showChanges();
    debrief_->showChanges();
}

// The window system may never report the board as active (a bare X server has no window
// manager to activate it), so the first showing stands for the first activation.
void TMenuGEN::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // A zero timer fires after the current event has been handled, so the board's showing is
    // finished before a modal window can open over it.
    QTimer::singleShot(0, this, [this] { boundary_.run(this, [this] { FormActivate(); }); });
}

bool TMenuGEN::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed: the base call returns false, and the frame still
    // handles its own closing.
    if (watched == frame_.get() && event->type() == QEvent::Close) host_.close();
    return QWidget::eventFilter(watched, event);
}

void TMenuGEN::FormActivate()
{
    // The decimal comma needs no setting: money readings and money texts always use the comma
    // and never consult the machine's regional settings.
    lanes_.recordHomes();
    if (startFile_) {
        const OpenedFile opened = std::move(*startFile_);
        // Moving the content out leaves the optional engaged, so it is emptied by hand.
        startFile_.reset();
        // A recorded game returns here and skips showModally below; a scenario file goes on to it,
        // with its texts already applied.
        if (!opened.isScenario) return replayGame(opened);
        record::applyScenarioTexts(game_.scenario, opened.scenario);
        startLesson(opened.lesson);
    }
    Dati_->showModally();
}

void TMenuGEN::calcoloClick()
{
    // The model's functions share their names with these handlers, so they need the namespace;
    // without it the handler would call itself.
    files_.press(record::ScriptLine::Kind::step, [this] { velisca::calcoloClick(game_); });
}

void TMenuGEN::calcoloKeyPress(const QString& typed)
{
    // Tutor mode is switched on by a key typed on the scenario window's confirm button; until then
    // keys typed on this button do nothing.
    if (!Dati_->tutorMode()) return;
    // A lesson that does not allow a key makes it do nothing, as its window says.
    if (!lessonAllows(tutorCommand(typed))) return;
    // The keys call the buttons' own handlers, so their presses go through files_.press in the
    // same way.
    switch (tutorCommand(typed)) {
    case TutorCommand::automaticPlay: AutomaticoClick(); break;
    case TutorCommand::advisor: suggerimentoClick(); break;
    case TutorCommand::none: break;
    }
}

void TMenuGEN::NuovaClick()
{
    files_.press(record::ScriptLine::Kind::newGame, [this] { newGame(game_); });
    // This reads the scenario's editable flag, so it must follow newGame. Tutor mode goes off as
    // well: the player has to type its key again for each new game.
    Dati_->showEditableFlag();
    Dati_->switchTutorModeOff();
    Dati_->showConfirmButton(true);
    Dati_->showModally();
}

void TMenuGEN::VediDatiClick()
{
    Dati_->showConfirmButton(false);
    // The flag has to change before showEditableFlag reads it, or the fields would keep their
    // former state. Unlike the play buttons, this one does not go through files_.press.
    game_.scenario.setEditable(false);
    Dati_->showEditableFlag();
    Dati_->showModally();
}

void TMenuGEN::suggerimentoClick()
{
    files_.press(record::ScriptLine::Kind::advise, [this] { velisca::suggerimentoClick(game_); });
}

void TMenuGEN::AutomaticoClick()
{
    // If the frame is closed while this call is still running, eventFilter tells host_ at once,
    // without waiting for the call to return.
    files_.press(record::ScriptLine::Kind::automatic, [this] { velisca::AutomaticoClick(game_); });
}

}  // namespace velisca::ui
