#pragma once

#include <cstdint>
#include <string>

#include "model/money.hpp"

namespace velisca {

// Whole-number text: decimal digits, "-" before a negative number, nothing else.
std::string wholeText(std::int32_t value);

// Money text: the shortest text of the amount with at most four decimals, comma as the
// separator, no separator at all for a whole amount ("160", "2,5", "0,21").
std::string moneyText(Money amount);

// The profit's display pattern "#.##": rounded to cents, halves to even; no leading zero
// ("0,5" shows ",5"), no trailing zero, and nothing at all for an amount that rounds to zero.
std::string profitText(Money amount);

}  // namespace velisca
