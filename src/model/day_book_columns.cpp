// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/day_book.hpp"

#include <string>

namespace velisca {

namespace {

// Supplies the fixed tables of the day book: the names that head its columns, and the supply links
// with the board value that holds each one's hint. The column names are joined once, on first use,
// from the board's own names and a list generated here, and are handed out as views from then on.
// Readers match both tables by position, so neither order can change alone.
constexpr std::array<std::string_view, 4> shopSuffixes = {"N1", "N2", "N3", "N4"};

std::array<std::string, dayBookColumnCount - boardSize> dayColumnNames()
{
    // Holds exactly 4+4+6+6+4+6+6+1 = 37 names; names[n++] checks no bound, so a column added
    // below needs dayBookColumnCount raised with it.
    std::array<std::string, dayBookColumnCount - boardSize> names;
    std::size_t n = 0;
    const auto perShop = [&](std::string_view role) {
        for (std::string_view k : shopSuffixes) names[n++] = std::string(role) + "_" + std::string(k);
    };
    const auto perNode = [&](std::string_view role) {
        for (std::string_view x : {"Ma", "Mb", "N1", "N2", "N3", "N4"})
            names[n++] = std::string(role) + "_" + std::string(x);
    };
    perShop("venduti");
    perShop("persi");
    perNode("ordinati");
    perNode("spediti");
    perShop("fornitore");
    perNode("arrivati");
    perNode("persi_in_viaggio");
    names[n++] = "messaggio";
    return names;
}

}  // namespace

std::span<const std::string_view, dayBookColumnCount> dayBookColumns()
{
    // Static, and declared before `all`, because the views in `all` point into these strings.
    static const std::array<std::string, dayBookColumnCount - boardSize> own = dayColumnNames();
    static const std::array<std::string_view, dayBookColumnCount> all = [] {
        std::array<std::string_view, dayBookColumnCount> names;
        const Board board;
        for (std::size_t i = 0; i < boardSize; ++i) names[i] = board.name(Board::key(i));
        for (std::size_t i = 0; i < own.size(); ++i) names[boardSize + i] = own[i];
        return names;
    }();
    return all;
}

const std::array<SupplyLink, 10> supplyLinks = {{
    {"Ma", Node::Ma, 0, BoardKey::Qm_Ma},
    {"Mb", Node::Mb, 0, BoardKey::Qm_Mb},
    {"N1_Ma", Node::N1, 'A', BoardKey::Qm_N1_Ma},
    {"N2_Ma", Node::N2, 'A', BoardKey::Qm_N2_Ma},
    {"N3_Ma", Node::N3, 'A', BoardKey::Qm_N3_Ma},
    {"N4_Ma", Node::N4, 'A', BoardKey::Qm_N4_Ma},
    {"N1_Mb", Node::N1, 'B', BoardKey::Qm_N1_Mb},
    {"N2_Mb", Node::N2, 'B', BoardKey::Qm_N2_Mb},
    {"N3_Mb", Node::N3, 'B', BoardKey::Qm_N3_Mb},
    {"N4_Mb", Node::N4, 'B', BoardKey::Qm_N4_Mb},
}};

}  // namespace velisca
