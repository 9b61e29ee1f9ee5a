// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/day_book.hpp"
#include "model/money.hpp"

namespace velisca {

// The figures of one run, computed from its day book (every day recorded, beyond the memory
// limit too). Money is exact; a figure that has no meaning (a service level without demand,
// an average without orders) is empty.
struct RunFigures {
    std::int64_t giorni = 0;
    std::string Profitto;                                         // as the board showed it at the end of the run
    std::optional<Money> profit;                                  // the exact amount behind it, once a day booked it
    Money ricavi, costoAcquisto, costoOrdini, costoMantenimento;  // Ric_TN, Acq_TN, Ord_TN, Mant_TN
    std::array<std::int64_t, 4> domanda{}, venduti{}, persi{};    // shops 1 to 4
    std::array<std::optional<Money>, 6> scortaMedia{};            // indexed by Node
    std::array<std::int64_t, 10> ordini{};                        // per supply link (supplyLinks)
    std::array<std::optional<Money>, 10> quantitaMedia{};
    std::int64_t persiInViaggio = 0;
};

RunFigures runFigures(const DayBook& book);

// The player's run beside the advisor's twin.
struct RunSummary {
    RunFigures player;
    std::optional<RunFigures> advisor;  // none before the twin's first day
    std::array<std::string, 10> hints;  // Qm_* of the run, in the order of supplyLinks
};

RunSummary summarize(const DayBook& player, const DayBook* advisor);

// One figure as velisca-cli prints it: "summary: NAME=VALUE", in the game's text forms
// (whole-number text, money text, the profit's "#.##"; percentages and averages to two
// decimals, halves to even).
struct SummaryLine {
    std::string name;
    std::string value;
};

// Every figure in print order: the player's (Profitto, Ricavi, Costo_acquisto, Costo_ordini,
// Costo_mantenimento, incidenza_ordini, incidenza_mantenimento, domanda, venduti, persi,
// livello_servizio, the same four per shop with the suffix _Nk, scorta_media_X, per link
// ordini_L, quantita_media_L and Qm_L, persi_in_viaggio, giorni), then the advisor's under the
// same names with the suffix _consigliere (the hints once only), then the differences
// advisor − player of the main figures with the suffix _differenza (money texts; the profit's
// to two decimals, so Profitto_differenza shows "0" where the two profits are equal).
std::vector<SummaryLine> summaryLines(const RunSummary& summary);

// The names of summaryLines, in the same order, for --help.
std::vector<std::string> summaryNames();

}  // namespace velisca
