// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "model/run_summary.hpp"

namespace velisca::ui {

// One main figure of the run's summary, as the windows and the report show it: the player's
// run beside the advisor's twin, and the difference advisor − player where the summary has one.
struct SummaryFigure {
    QString label;  // in words, with its unit
    QString name;   // the summary's name ("Profitto", "livello_servizio")
    QString player;
    QString advisor;
    QString difference;
};

std::vector<SummaryFigure> mainFigures(const RunSummary& summary);

}  // namespace velisca::ui
