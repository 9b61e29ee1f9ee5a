// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/Dati_sim.hpp"

#include <QKeyEvent>

#include "advice/confirmation.hpp"
#include "ui/widgets/key_button.hpp"
#include "ui/app/screen_placement.hpp"
#include "ui/board/tutor_keys.hpp"

namespace velisca::ui {

// Shows the game's scenario in a window and passes the player's confirmation on to the game. Both
// signals of the confirm button run through boundary_; a click confirms the scenario, by way of
// presses_ once it is set, and then closes the window. Tutor mode has no flag of its own: it is
// the hidden or shown state of the indicator. Callers set the mode with showEditableFlag and
// showConfirmButton before showModally, which leaves both as they are.
TDati::TDati(Game& game, EventBoundary& boundary, QWidget& board)
    : QWidget(&board, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game),
      boundary_(boundary),
      board_(board),
      controls_(buildScenario(*this))
{
    setObjectName(QStringLiteral("Dati"));
    setWindowTitle(QStringLiteral("Velisca - Dati generali"));
    setFixedSize(694, 524);
    setWindowModality(Qt::ApplicationModal);
    view_ = std::make_unique<RecordView<Scenario>>(game_.scenario, *this);
    marks_ = std::make_unique<ScenarioMarks>(game_.scenario, *this);
    connect(controls_.conferma, &QPushButton::clicked, this,
            [this] { boundary_.run(this, [this] { confermaClick(); }); });
    connect(controls_.conferma, &KeyButton::typed, this,
            [this](const QString& typed) { boundary_.run(this, [this, typed] { confermaKeyPress(typed); }); });
    // The confirm button comes first: it holds the focus when the window first opens.
    controls_.conferma->setFocus();
}

TDati::~TDati() = default;

void TDati::showModally()
{
    placeOnScreen(*this, board_);
    // show() returns at once; the modality set in the constructor is what keeps input from the
    // board.
    show();
    raise();
    activateWindow();
}

void TDati::showEditableFlag()
{
    const bool editable = game_.scenario.editable();
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const std::string_view name = game_.scenario.name(Scenario::key(i));
        // A field is found by its object name, which must equal the parameter's name; a parameter
        // without such a direct child is passed over.
        if (auto* field = findChild<QWidget*>(QString::fromLatin1(name.data(), qsizetype(name.size())),
                                              Qt::FindDirectChildrenOnly))
            field->setEnabled(editable);
    }
    marks_->refreshAll();
}

void TDati::showConfirmButton(bool shown) { controls_.conferma->setVisible(shown); }

// isVisible() would be false whenever the window is closed, so the test asks for the indicator's
// own hidden state.
bool TDati::tutorMode() const { return !controls_.Suggerimento_IMG->isHidden(); }

void TDati::switchTutorModeOff() { controls_.Suggerimento_IMG->hide(); }

void TDati::showChanges()
{
    view_->refresh();
    marks_->refresh();
}

void TDati::confermaClick()
{
    // The qualified name reaches the model's function; the bare one would call this method again.
    const auto confirm = [this] { velisca::confermaClick(game_); };
    if (presses_)
        presses_->press(record::ScriptLine::Kind::confirm, confirm);
    else
        confirm();
    close();
}

void TDati::confermaKeyPress(const QString& typed)
{
    if (isTutorModeKey(typed)) controls_.Suggerimento_IMG->show();
}

void TDati::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velisca::ui
