// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/day_book.hpp"

namespace velisca::ui {

// The figure a text of the day book stands for, when it is a number as the game writes numbers
// ("120", "-3", "1234,5", the profit's ",5"); nothing for any other text ("####", a typed word).
std::optional<double> figureOf(std::string_view text);

// The day of a row: its giorno, or its place in the book when giorno holds no number.
double dayOf(const DayRow& row, std::size_t index);

}  // namespace velisca::ui
