// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/money.hpp"

namespace velisca {

// Whole-number reading: leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X"; nothing may follow. The value must fit in signed
// 32 bits. Anything else raises the whole-number conversion error naming the text.
std::int32_t readWhole(std::string_view text);
// The same reading, telling a text that does not convert by an empty result.
std::optional<std::int32_t> tryReadWhole(std::string_view text);

// Money reading: blanks around an optionally signed decimal number whose separator is the
// comma, with an optional exponent after "E"; rounded to four decimals, halves to even.
// A point, a letter, the empty text or an amount outside the money range raises the money
// conversion error naming the text.
Money readMoney(std::string_view text);
// The same reading, telling a text that does not convert by an empty result.
std::optional<Money> tryReadMoney(std::string_view text);

}  // namespace velisca
