// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/day_columns.hpp"

#include <array>
#include <string_view>

namespace velisca::ui {

namespace {

// The day's own columns, found by the names the book gives them: a role and a node suffix.
enum class Field : std::uint8_t {
    // The kind a Column starts with: a name that fits no known role keeps it, and dayCell() then
    // gives an empty text.
    board,
    venduti,
    persi,
    fornitore,
    ordinati,
    spediti,
    arrivati,
    persiInViaggio,
    messaggio
};

struct Column {
    Field field = Field::board;
    std::size_t node = 0;  // the DayFacts index: shops 0 to 3 are also the shop's place
};

// Matches the whole suffix. One that is not listed gives 0, which is also a shop's index, so a
// node added to the book's columns needs its entry here.
std::size_t nodeOfSuffix(std::string_view suffix)
{
    constexpr std::array<std::pair<std::string_view, Node>, 6> suffixes = {{
        {"Ma", Node::Ma},
        {"Mb", Node::Mb},
        {"N1", Node::N1},
        {"N2", Node::N2},
        {"N3", Node::N3},
        {"N4", Node::N4},
    }};
    for (const auto& [text, node] : suffixes)
        if (suffix == text) return DayFacts::at(node);
    return 0;
}

// The first role that begins the name wins, so "persi_in_viaggio_" must stay ahead of "persi_":
// the other way round, "persi_in_viaggio_N1" would become persi with the suffix "in_viaggio_N1",
// which falls to node 0.
Column columnOfName(std::string_view name)
{
    if (name == "messaggio") return {Field::messaggio, 0};
    constexpr std::array<std::pair<std::string_view, Field>, 7> roles = {{
        {"persi_in_viaggio_", Field::persiInViaggio},
        {"venduti_", Field::venduti},
        {"persi_", Field::persi},
        {"fornitore_", Field::fornitore},
        {"ordinati_", Field::ordinati},
        {"spediti_", Field::spediti},
        {"arrivati_", Field::arrivati},
    }};
    for (const auto& [role, field] : roles)
        if (name.starts_with(role)) return {field, nodeOfSuffix(name.substr(role.size()))};
    return {};
}

// Built on the first call and kept, so a cell costs an index and not a search by name. The
// language runs a static's initialiser once even when threads arrive together.
const std::array<Column, dayBookColumnCount>& columns()
{
    static const std::array<Column, dayBookColumnCount> all = [] {
        std::array<Column, dayBookColumnCount> table{};
        // Board columns keep the default Column, since dayCell() answers them before it looks
        // here.
        for (std::size_t c = boardSize; c < dayBookColumnCount; ++c) table[c] = columnOfName(dayBookColumns()[c]);
        return table;
    }();
    return all;
}

}  // namespace

// The column must be below dayBookColumnCount; callers check it.
std::string dayCell(const DayRow& row, std::size_t column)
{
    if (column < boardSize) return row.board[column];
    const Column& c = columns()[column];
    const DayFacts& d = row.day;
    switch (c.field) {
    case Field::board: return {};
    case Field::venduti: return std::to_string(d.venduti[c.node]);
    case Field::persi: return std::to_string(d.persi[c.node]);
    // A zero character becomes an empty text, not a string holding a zero byte.
    case Field::fornitore: return d.fornitore[c.node] ? std::string(1, d.fornitore[c.node]) : std::string();
    case Field::ordinati: return std::to_string(d.ordinati[c.node]);
    case Field::spediti: return std::to_string(d.spediti[c.node]);
    case Field::arrivati: return std::to_string(d.arrivati[c.node]);
    case Field::persiInViaggio: return std::to_string(d.persiInViaggio[c.node]);
    case Field::messaggio: return row.messaggio;
    }
    return {};
}

}  // namespace velisca::ui
