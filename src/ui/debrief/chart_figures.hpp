// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace velisca {
class DayBook;
}

namespace velisca::ui {

// What the charts draw of one day, read from its row of the day book. A figure whose text is
// no number as the game writes numbers is missing (the profit's "#####,##" before any day).
struct ChartDay {
    double day = 0;
    std::array<std::optional<double>, 6> stock;  // board order: Ma, Mb, N1 to N4
    std::array<bool, 6> dispatched{};            // pieces left towards the node that day
    std::array<bool, 6> arrived{};               // pieces reached the node that day
    double inTransit = 0;                        // all six nodes
    std::optional<double> profit;
    std::optional<double> advisorProfit;            // the twin's profit on the same day
    std::array<double, 4> lostSales{};              // shops 1 to 4: demand that found the shelf empty
    double lostOnRoad = 0;                          // pieces lost on the way to any of the six nodes
    std::array<std::optional<double>, 4> accounts;  // Ric_TN, Acq_TN, Ord_TN, Mant_TN
};

// The rows [from, to) of the player's book, with the twin's profit beside them where its book
// has the day. A long stretch is read by several threads at once, each from its own place in the
// books (reading never changes a book); the days come back in order.
std::vector<ChartDay> readChartDays(const DayBook& player, const DayBook* advisor, std::size_t from, std::size_t to);

}  // namespace velisca::ui
