// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velisca::ui {

class KeyButton;

struct ScenarioControls {
    KeyButton* conferma;
    QWidget* Suggerimento_IMG;  // the tutor-mode indicator
};

// Places every control of the scenario window, in its tab order: the general data, the
// warehouse costs, the shop table, the cost rules, the advisor parameters, the game's name
// and the confirm button. Each field bears the name of its scenario parameter.
ScenarioControls buildScenario(QWidget& window);

}  // namespace velisca::ui
