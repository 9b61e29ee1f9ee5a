// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "record/class_ranking.hpp"

namespace velisca::ui {

// The class report for a teacher: A4 pages in PDF, landscape, with the lesson and the date,
// the chart of the class's cumulative profits beside the advisor's, and the class table in the
// order of the ranking (every file, its place, days, profit, service level, the advisor's
// profit and the flags). Written whole or not at all; nothing on success, else the reason.
std::optional<QString> writeClassReport(const QString& path, const std::vector<record::GameFacts>& games,
                                        const record::ClassRanking& ranking, const QString& where);

// velisca --class-report OUT.pdf FILE...: replays the files as the class table does, without
// windows, and writes the report. 0 when it is written; 2, with one line on standard error,
// for arguments that are not OUT.pdf and at least one FILE, or a report that cannot be written.
// Files that tell no game keep their rows in the report, with their reasons.
int writeClassReportOfFiles(int argc, char** argv);

}  // namespace velisca::ui
