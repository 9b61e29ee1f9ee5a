// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>

namespace velisca::ui {

// A column of the day book in words, as the board names what it shows: what the value is, and
// the node or the part of the board it belongs to ("Merce in viaggio", "Negozio 1"). The place
// is empty for values of the whole board ("Giorno", "Profitto").
struct DayHeading {
    QString what;
    QString where;

    // On one line: "Merce in viaggio - Negozio 1".
    QString line() const;
    // On two lines, for a column's head.
    QString twoLines() const;
};

// The heading of a column, in the order of dayBookColumns().
DayHeading dayHeading(std::size_t column);
// The name the book gives the column ("inv_N1").
QString dayColumnName(std::size_t column);

}  // namespace velisca::ui
