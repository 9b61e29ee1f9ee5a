// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/money.hpp"
#include "model/nodes.hpp"

namespace velisca {

// The demand of shops 1 to 4 that a quiet day meets on a "variabili" or "casuali" day instead
// of drawing it (the advisor's twin meets the player's).
using GivenDemand = std::array<std::int32_t, 4>;

// What one day step did, filled in by its stages from the values they already read or wrote:
// the day's own columns of the day book, and what the advisor's twin needs of the player's day.
// A stage the day never reached leaves its figures at 0.
struct DayFacts {
    // Shops 1 to 4.
    std::array<std::int32_t, 4> venduti{};  // pieces sold today
    std::array<std::int32_t, 4> persi{};    // demand the stock could not meet today

    // Nodes indexed by Node, in day order (shops 1 to 4, then A and B).
    std::array<std::int32_t, 6> ordinati{};        // the order dispatched today, as read; 0 for none
    std::array<std::int32_t, 6> spediti{};         // pieces that left towards the node today
    std::array<std::int32_t, 6> arrivati{};        // pieces delivered to the node today
    std::array<std::int32_t, 6> persiInViaggio{};  // pieces of a shipment a new dispatch replaced

    // Shops 1 to 4: 'A' or 'B', the warehouse that shipped pieces today; 0 for none.
    std::array<char, 4> fornitore{};

    // The demand the day drew for "variabili" or "casuali", as written; the twin meets it too.
    bool demandDrawn = false;
    std::array<std::int32_t, 4> drawn{};
    // The shops met the day's customers: the sale was reached.
    bool demandMet = false;

    // The profit the accounts showed in Profitto today, once they got that far.
    bool profitBooked = false;
    Money profit;

    static constexpr std::size_t at(Node n) { return static_cast<std::size_t>(n); }
};

}  // namespace velisca
