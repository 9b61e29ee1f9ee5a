// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace velisca {

// An amount of euros with exactly four decimals, held as a count of ten-thousandths.
// Sums, differences and whole multiples are exact; a result outside the 64-bit range stops
// the operation with "Invalid floating point operation".
class Money {
public:
    static constexpr std::int64_t ticksPerUnit = 10000;

    constexpr Money() = default;
    static constexpr Money fromTicks(std::int64_t ticks) { return Money(ticks); }
    static constexpr Money whole(std::int64_t units) { return Money(units * ticksPerUnit); }

    constexpr std::int64_t ticks() const { return ticks_; }

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money times(std::int32_t count) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace velisca
