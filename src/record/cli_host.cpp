// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/cli_host.hpp"

#include <string>

#include "record/script_line.hpp"

namespace velisca::record {

// Prints messages and, when a board is traced, a line of figures for each day played. dayPlayed
// counts the day before it looks for a board, so the limit works without tracing too. The count is
// checked in processPendingMessages, which ends the play by throwing.
DayLimitReached::DayLimitReached(std::int64_t limit)
    : ScriptError("plays past " + std::to_string(limit) +
                  " days, as many as the day book keeps: the game was stopped there")
{
}

void CliHost::showMessage(std::string_view text) { out_ << "message: " << text << '\n'; }

void CliHost::placeVehicle(Node node, int offset) { offsets_[static_cast<std::size_t>(node)] = offset; }

void CliHost::processPendingMessages()
{
    // With a limit of 100 the hundredth day passes; the throw needs 101 counted.
    if (pastTheLimit()) throw DayLimitReached(limit_);
}

void CliHost::dayPlayed()
{
    ++daysPlayed_;
    if (!traced_) return;
    using enum BoardKey;
    const Board& b = *traced_;
    out_ << "trace: giorno=" << b.text(giorno);
    for (BoardKey stock : {Pos_Ma, Pos_Mb, Pos_N1, Pos_N2, Pos_N3, Pos_N4})
        out_ << ' ' << b.name(stock) << '=' << b.text(stock);
    out_ << " Ven_TN=" << b.text(Ven_TN) << " Profitto=" << b.text(Profitto) << '\n';
}

}  // namespace velisca::record
