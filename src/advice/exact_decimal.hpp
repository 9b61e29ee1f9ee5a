// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/money.hpp"

namespace velisca {

// The advisor's tests compare decimal values exactly: products of two four-decimal amounts
// and halves of them are held in hundred-millionths, wide enough never to overflow.
class ExactDecimal {
public:
    using Wide = __int128;
    static constexpr Wide perTick = 10000;  // hundred-millionths in a ten-thousandth

    static ExactDecimal of(Money m) { return ExactDecimal(Wide{m.ticks()} * perTick); }
    static ExactDecimal whole(int units) { return ExactDecimal(Wide{units} * perTick * Money::ticksPerUnit); }
    static ExactDecimal product(Money a, Money b) { return ExactDecimal(Wide{a.ticks()} * b.ticks()); }
    // Exact as long as the halved value's count of hundred-millionths is even, which it is for
    // every four-decimal amount.
    static ExactDecimal half(Money m) { return ExactDecimal(Wide{m.ticks()} * (perTick / 2)); }

    ExactDecimal operator+(ExactDecimal o) const { return ExactDecimal(value_ + o.value_); }
    ExactDecimal operator-(ExactDecimal o) const { return ExactDecimal(value_ - o.value_); }
    ExactDecimal times(int k) const { return ExactDecimal(value_ * k); }
    auto operator<=>(const ExactDecimal&) const = default;

private:
    explicit ExactDecimal(Wide v) : value_(v) {}
    Wide value_;
};

}  // namespace velisca
