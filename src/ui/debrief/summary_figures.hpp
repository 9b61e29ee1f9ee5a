// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "model/run_summary.hpp"

namespace velisca::plan {
struct BestPlanRun;
}

namespace velisca::ui {

// One run's column of the summary: whose run, and the text of each main figure.
struct SummaryColumn {
    QString heading;
    std::vector<QString> values;  // in the order of SummaryTable::labels
};

// The main figures of a run's summary as the windows and the report show them: one row per
// figure, one column per run (the player's, the advisor's twin, the advantage of the one ahead).
// A further run is one more column: once the best plans are known, "Il meglio possibile", and
// "Il meglio senza perdite" where it made less, with two more rows: the share of the best
// possible profit each run reached, and the bound no plan can pass.
struct SummaryTable {
    std::vector<QString> labels;  // in words, with the unit once
    std::vector<QString> names;   // the summary's names ("Profitto", "livello_servizio")
    std::vector<int> decimals;    // printed with this many: money and percentages 2, pieces 0
    std::vector<SummaryColumn> columns;
};

SummaryTable summaryTable(const RunSummary& summary, const plan::BestPlanRun* best = nullptr);

// The difference between the two profits, named by its sign: the advantage of the advisor
// (advisor − player) while the twin's profit is not below the player's, else the player's.
QString advantageName(bool advisorAhead);

// The names of the best plans' runs, in the summary and on the profit chart.
QString bestPlanHeading();
QString withoutLossesHeading();

}  // namespace velisca::ui
