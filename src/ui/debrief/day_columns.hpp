// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "model/day_book.hpp"

namespace velisca::ui {

// The text of one column of a day row, in the order of dayBookColumns(): a board value as it
// stood at the end of the day, a figure of the day's own columns as a whole number, the
// warehouse that shipped ("A", "B" or empty), or the message that stopped the day.
std::string dayCell(const DayRow& row, std::size_t column);

}  // namespace velisca::ui
