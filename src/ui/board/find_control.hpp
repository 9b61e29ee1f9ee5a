// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace velisca::ui {

// The control of that name on the window, placed on it directly or in one of its groups of
// controls; the controls of another window it owns (the scenario window) are not its own.
// Null if there is none.
QWidget* findControl(const QWidget& window, const QString& name);

}  // namespace velisca::ui
