// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace velisca {
struct Game;
}

namespace velisca::ui {

// The run's report for a teacher: one A4 page in PDF with the scenario's main figures, the
// summary of the player's run beside the advisor's twin, and the four charts of the run.
// Written whole or not at all; nothing on success, else the reason.
std::optional<QString> writeReport(const QString& path, const Game& game);

}  // namespace velisca::ui
