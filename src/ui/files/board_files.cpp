// SPDX-License-Identifier: GPL-3.0-or-later
// The board's side of the game's files: the scenario window's Apri… and Salva… and dropped
// files, the board's Apri…, the file the game starts with, and the replay of a recorded game.
#include <QAction>
#include <QMenu>

#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/debrief/debrief.hpp"
#include "ui/board/find_control.hpp"
#include "ui/files/scenario_file_buttons.hpp"

namespace velisca::ui {

void TMenuGEN::connectScenarioFiles()
{
    ScenarioFileButtons::Actions actions{
        .open =
            [this] {
                boundary_.run(Dati_, [this] {
                    const QString path = files_.dialogs().openName(Dati_, QStringLiteral("Apri scenario"));
                    if (!path.isEmpty()) openScenarioInWindow(path);
                    // Back to the confirm button, which takes the tutor-mode key as at the start.
                    if (QWidget* conferma = findControl(*Dati_, QStringLiteral("conferma")); conferma->isVisible()) {
                        Dati_->activateWindow();
                        conferma->setFocus(Qt::OtherFocusReason);
                    }
                });
            },
        .save = [this] { boundary_.run(Dati_, [this] { files_.saveScenario(Dati_); }); },
        .openPath = [this](const QString& path) { boundary_.run(Dati_, [this, path] { openScenarioInWindow(path); }); },
        // The board takes no input while the scenario window is open, and its menu's keys would
        // stand in the way of the window's own Ctrl+O and Ctrl+S.
        .windowShown =
            [this](bool shown) {
                const BoardActions& menus = frame_->actions();
                for (QAction* item : {menus.apri, menus.apriLezione, menus.salvaScenario, menus.salvaPartita})
                    item->setEnabled(!shown);
                menus.lezioni->setEnabled(!shown);
            },
    };
    fileButtons_ = new ScenarioFileButtons(*Dati_, *findControl(*Dati_, QStringLiteral("conferma")), std::move(actions));
}

// Only the scenario's texts change, as if typed; the file is read and checked whole first. A
// lesson puts all 41 texts in, and the game is the lesson's from now on; a scenario file ends
// the lesson.
void TMenuGEN::openScenarioInWindow(const QString& path)
{
    auto opened = files_.readScenario(Dati_, path);
    if (!opened) return;
    record::applyScenarioTexts(game_.scenario, opened->texts);
    startLesson(std::move(opened->lesson));
}

void TMenuGEN::openAtStart(const QString& path) { startFile_ = files_.read(this, path); }

void TMenuGEN::apriClick()
{
    const QString path = files_.dialogs().openName(frame_.get(), QStringLiteral("Apri scenario o partita"));
    if (!path.isEmpty()) openFile(path);
}

void TMenuGEN::openFile(const QString& path)
{
    const auto opened = files_.read(frame_.get(), path);
    if (!opened) return;
    if (!opened->isScenario) return replayGame(*opened);
    // A scenario or a lesson opened from the board starts a new game with it, for the player to
    // confirm.
    NuovaClick();
    record::applyScenarioTexts(game_.scenario, opened->scenario);
    startLesson(opened->lesson);
}

void TMenuGEN::replayGame(const OpenedFile& opened)
{
    for (const Node node : nodesInDayOrder) host_.placeVehicle(node, 0);
    const QString notes = files_.replay(frame_.get(), opened, host_);
    showLesson();
    const std::string_view state =
        opened.state == record::RecordState::whole ? std::string_view() : record::recordStateWord(opened.state);
    debrief_->booksReplaced(QString::fromLatin1(state.data(), qsizetype(state.size())));
    Dati_->showEditableFlag();
    if (Dati_->isVisible()) Dati_->close();
    if (notes.isEmpty()) return;
    // Over the board as the replay left it.
    showChanges();
    boundary_.boxes().show(frame_.get(), MessageBoxes::Kind::information, QString::fromLatin1(boxCaption), notes);
}

}  // namespace velisca::ui
