// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace velisca {
struct Game;
}
namespace velisca::plan {
struct BestPlanRun;
}

namespace velisca::ui {

// Whose game a report is and of which lesson, as far as the game knows: the file the game was
// recorded to or opened from, and the lesson's title. Empty when unknown.
struct ReportHeading {
    QString game;
    QString lesson;
    // A game replayed from a record that is not whole: "incompleta" or "modificata".
    QString recordState;
};

// The run's report for a teacher, in PDF on A4: whose game and which lesson; the whole scenario,
// grouped as the scenario window groups it; whether the run is complete; the player's run beside
// the advisor's twin, and beside them the best plans when known (`plans`, of the same days); the shops' figures and the supply links' orders beside their economic lots;
// then, on a page of their own, the charts of the run with their legends whole.
// Written whole or not at all; nothing on success, else the reason.
std::optional<QString> writeReport(const QString& path, const Game& game, const ReportHeading& heading = {},
                                   const plan::BestPlanRun* plans = nullptr);

}  // namespace velisca::ui
