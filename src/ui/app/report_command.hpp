// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velisca::ui {

// Whether the command line asks for a report: velisca --report OUT.pdf SCRIPT.
bool asksForReport(int argc, char** argv);

// Plays the script without windows, as velisca-cli plays it, and writes the run's PDF report.
// 0 when the report is written; 2, with one line on standard error, for arguments that are not
// OUT.pdf SCRIPT, a script that cannot be read or holds a line that is no command, a game that
// plays past the day book's limit, a report that would replace its script, or a report that
// cannot be written. Needs the QApplication.
int writeReportOfScript(int argc, char** argv);

}  // namespace velisca::ui
