// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/day_book_csv.hpp"
#include "record/class_ranking.hpp"

namespace velisca::record {

// The class table as velisca-cli --class prints it: every file replayed as a game of its own
// (see replayClass), ranked as rankClass ranks them, one row a file, in the day book's table
// form (the same separator, decimal form and quoting). Columns in the order a teacher reads
// them: file, lezione, giorni ("120 di 120"), Profitto, livello_servizio, Profitto_consigliere
// (the reorder advisor on the same scenario and demand), with bestPlans Profitto_migliore ("il
// meglio possibile" on the same scenario and demand, see planClass) and quota_del_migliore (the
// profit as a share of it, in percent), segnalazioni (the flags, " · " between them), then with
// summaryColumns every other figure of the summary in its order (and with bestPlans the best
// plan's limite_migliore, livello_servizio_migliore, Profitto_migliore_senza_perdite), registrazione
// (what the file is as a record: "integra", "incompleta" without its closing line, "modificata"
// since the game wrote it, empty for a script written by hand) and errore (why a file tells no
// game). Each best plan is given planSeconds, or the time that lets the class end in a few
// seconds. Returns the number of files that tell no game.
int writeClassTable(std::ostream& out, const std::vector<std::string>& files, CsvForm form, bool summaryColumns,
                    bool bestPlans, std::optional<double> planSeconds = std::nullopt);

// The same for games already replayed (and planned, with bestPlans) and ranked.
void writeClassTable(std::ostream& out, const std::vector<GameFacts>& games, const ClassRanking& ranking, CsvForm form,
                     bool summaryColumns, bool bestPlans);

// The column names of the table, in order.
std::vector<std::string> classTableColumns(bool summaryColumns, bool bestPlans);

}  // namespace velisca::record
