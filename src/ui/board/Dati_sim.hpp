// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

#include "model/game.hpp"
#include "ui/app/event_boundary.hpp"
#include "ui/board/field_marks.hpp"
#include "ui/board/presses.hpp"
#include "ui/board/record_view.hpp"
#include "ui/board/scenario_layout.hpp"

namespace velisca::ui {

// The scenario window: the 41 scenario parameters, the cost rules, the confirm button and the
// tutor-mode indicator. It is only ever shown modally over the main board, in entry mode
// (fields editable, confirm button shown) or in view mode (fields greyed, no confirm button).
class TDati : public QWidget {
    Q_OBJECT
public:
    TDati(Game& game, EventBoundary& boundary, QWidget& board);
    ~TDati() override;

    // Shows the window over the board in the mode it has; the board takes no input until the
    // window is closed, by the confirmation or by its close button.
    void showModally();

    // The fields follow the scenario's editable flag.
    void showEditableFlag();
    void showConfirmButton(bool shown);

    // Tutor mode is on while the indicator is shown, whether or not the window is open.
    bool tutorMode() const;
    void switchTutorModeOff();

    // The confirmation runs through presses, which records it.
    void recordPressesIn(Presses& presses) { presses_ = &presses; }

    void showChanges();

protected:
    // Escape closes the window as its close button does: no handler of the game runs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confermaClick();
    void confermaKeyPress(const QString& typed);

    Game& game_;
    EventBoundary& boundary_;
    QWidget& board_;
    Presses* presses_ = nullptr;
    ScenarioControls controls_;
    std::unique_ptr<RecordView<Scenario>> view_;
    std::unique_ptr<ScenarioMarks> marks_;
};

}  // namespace velisca::ui
