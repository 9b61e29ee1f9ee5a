// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/day_book_csv.hpp"

namespace velisca::cli {

// The class table: every file a game of its own (a fresh scenario and board, the demand
// generator seeded with 0 and its queued seeds forgotten, so that the order of the files
// changes nothing), played as velisca-cli plays a script, quietly; then one row a file,
// the highest profit first, in the day book's table form (the same fields, separator and
// decimal form). Columns: file, Profitto, livello_servizio, venduti, persi,
// Profitto_consigliere, the other figures of the summary in their order, registrazione and
// errore. registrazione tells a recorded game's state: "integra", "incompleta" (its closing line
// is missing) or "modificata" (changed since the game wrote it), empty for a file that is no
// record. A file that cannot be played (not readable, not text, a line that is no command, a
// game that plays past the day book's 1,000,000 days) gets a row with its error and no figures,
// after the games; so does a game that played no day.
// Returns the number of files that could not be played.
// dayLimit: the days a file may play in all before it is stopped, the day book's by default.
int writeClassTable(std::ostream& out, const std::vector<std::string>& files, CsvForm form,
                    std::int64_t dayLimit = static_cast<std::int64_t>(DayBook::defaultLimit));

// The column names of the table, in order.
std::vector<std::string> classTableColumns();

}  // namespace velisca::cli
