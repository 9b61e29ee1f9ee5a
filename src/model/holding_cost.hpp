// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "model/money.hpp"

namespace velisca {

// The holding cost after one more day: booked + owned × rate × pieceCost ÷ yearDays, formed
// without intermediate rounding and rounded once to four decimals, halves to even.
// yearDays must not be 0; a result outside the money range is an invalid operation.
Money holdingCostAfterDay(Money booked, std::int32_t owned, Money rate, Money pieceCost, std::int32_t yearDays);

}  // namespace velisca
