// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/holding_cost.hpp"

#include <optional>

#include "model/checked_math.hpp"
#include "model/errors.hpp"

namespace velisca {

namespace {

using Wide = __int128;
using WideMagnitude = unsigned __int128;

// Multiplies in 128 bits and raises the invalid-operation error when the product does not fit, so
// a wrapped product never reaches the division.
Wide mul(Wide a, Wide b)
{
    Wide r;
    if (__builtin_mul_overflow(a, b, &r)) failInvalidOperation();
    return r;
}

Wide add(Wide a, Wide b)
{
    Wide r;
    if (__builtin_add_overflow(a, b, &r)) failInvalidOperation();
    return r;
}

// The same quotient when every term fits in 64 bits, as everyday amounts do; empty otherwise.
std::optional<Money> holdingCostIn64Bits(Money booked, std::int32_t owned, Money rate, Money pieceCost,
                                         std::int32_t yearDays)
{
    // A zero or negative year length is left to the wide path, so the divisor is positive here and
    // converts to unsigned unchanged.
    if (yearDays <= 0) return std::nullopt;
    const std::int64_t divisor = std::int64_t{yearDays} * Money::ticksPerUnit;
    std::int64_t bookedPart = 0;
    std::int64_t perPiece = 0;
    std::int64_t ownedPart = 0;
    std::int64_t numerator = 0;
    // An overflow in any step, or a negative numerator, gives up without an error; the caller then
    // repeats the sum in 128 bits.
    if (mulOverflows(booked.ticks(), divisor, bookedPart) || mulOverflows(rate.ticks(), pieceCost.ticks(), perPiece) ||
        mulOverflows(perPiece, std::int64_t{owned}, ownedPart) || addOverflows(bookedPart, ownedPart, numerator) ||
        numerator < 0)
        return std::nullopt;
    const auto magnitude = static_cast<std::uint64_t>(numerator);
    const auto d = static_cast<std::uint64_t>(divisor);
    std::uint64_t quotient = magnitude / d;
    const std::uint64_t rest = magnitude % d;
    // Rounds half to even. With nothing booked, 3 pieces, rate 0.1000, piece cost 5.0000 and 360
    // days: 150000000 ÷ 3600000 is 41 rest 2400000, over half, so 42 ticks (0.0042).
    if (2 * rest > d || (2 * rest == d && quotient % 2 == 1)) ++quotient;
    return Money::fromTicks(static_cast<std::int64_t>(quotient));
}

}  // namespace

Money holdingCostAfterDay(Money booked, std::int32_t owned, Money rate, Money pieceCost, std::int32_t yearDays)
{
    if (const auto cost = holdingCostIn64Bits(booked, owned, rate, pieceCost, yearDays)) return *cost;
    // In ten-thousandths: (booked·D + owned·rate·pieceCost) ÷ D, with D = yearDays · 10000.
    Wide divisor = Wide{yearDays} * Money::ticksPerUnit;
    // Rate and piece cost each carry a factor of 10000; the divisor takes one away, and the
    // quotient is left in ticks.
    Wide numerator = add(mul(booked.ticks(), divisor), mul(mul(owned, rate.ticks()), pieceCost.ticks()));
    // Moves the sign to the numerator, so that the rounding below deals with a positive divisor.
    if (divisor < 0) {
        divisor = -divisor;
        numerator = -numerator;
    }
    const bool negative = numerator < 0;
    // Subtracting from zero in unsigned arithmetic gives the magnitude even of the lowest 128-bit
    // value, which has no positive counterpart.
    const WideMagnitude magnitude = negative ? WideMagnitude(0) - WideMagnitude(numerator) : WideMagnitude(numerator);
    const WideMagnitude d = WideMagnitude(divisor);
    WideMagnitude quotient;
    WideMagnitude rest;
    // Everyday amounts fit in 64 bits, where the division is much quicker.
    if (magnitude <= UINT64_MAX) {
        quotient = static_cast<std::uint64_t>(magnitude) / static_cast<std::uint64_t>(d);
        rest = static_cast<std::uint64_t>(magnitude) % static_cast<std::uint64_t>(d);
    } else {
        quotient = magnitude / d;
        rest = magnitude % d;
    }
    // Rounding the magnitude treats both signs alike: -2.5 ticks become -2 and -3.5 become -4.
    if (2 * rest > d || (2 * rest == d && quotient % 2 == 1)) ++quotient;

    // The negative side reaches one tick further, to -2^63.
    const WideMagnitude limit = negative ? WideMagnitude(1) << 63 : (WideMagnitude(1) << 63) - 1;
    if (quotient > limit) failInvalidOperation();
    const auto q = static_cast<std::uint64_t>(quotient);
    return Money::fromTicks(negative ? static_cast<std::int64_t>(0 - q) : static_cast<std::int64_t>(q));
}

}  // namespace velisca
