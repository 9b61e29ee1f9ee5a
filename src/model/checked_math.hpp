// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "model/errors.hpp"

namespace velisca {

// Whether a wider result lies outside the type of r; if not, r holds it.
template <std::signed_integral T>
bool fitsIn(std::int64_t wide, T& r)
{
    if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) return true;
    r = static_cast<T>(wide);
    return false;
}

// Whether a + b, a - b or a × b lies outside the type; if not, r holds it. A narrower type is
// computed in 64 bits, where its results always fit.
template <std::signed_integral T>
bool addOverflows(T a, T b, T& r)
{
    if constexpr (sizeof(T) < sizeof(std::int64_t)) return fitsIn(std::int64_t{a} + b, r);
    // The sum wrapped round in unsigned arithmetic: it overflowed when its sign differs from
    // the signs of both terms.
    using U = std::make_unsigned_t<T>;
    const auto sum = static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
    if (((a ^ sum) & (b ^ sum)) < 0) return true;
    r = sum;
    return false;
}

template <std::signed_integral T>
bool subOverflows(T a, T b, T& r)
{
    if constexpr (sizeof(T) < sizeof(std::int64_t)) return fitsIn(std::int64_t{a} - b, r);
    // Likewise: it overflowed when the terms' signs differ and the result's differs from a's.
    using U = std::make_unsigned_t<T>;
    const auto difference = static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
    if (((a ^ b) & (a ^ difference)) < 0) return true;
    r = difference;
    return false;
}

template <std::signed_integral T>
bool mulOverflows(T a, T b, T& r)
{
    if constexpr (sizeof(T) < sizeof(std::int64_t)) return fitsIn(std::int64_t{a} * b, r);
    // Factors of less than half the type's bits, as every day's amounts are, always fit.
    constexpr T half = T{1} << (std::numeric_limits<T>::digits / 2);
    if (a > -half && a < half && b > -half && b < half) {
        r = static_cast<T>(a * b);
        return false;
    }
    constexpr T most = std::numeric_limits<T>::max();
    constexpr T least = std::numeric_limits<T>::min();
    const bool outside =
        a > 0 ? (b > 0 ? a > most / b : b < least / a) : (b > 0 ? a < least / b : a != 0 && b < most / a);
    if (outside) return true;
    r = static_cast<T>(a * b);
    return false;
}

// Piece and day counts are signed 32-bit; a result outside that range stops the operation
// instead of wrapping round.
inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (addOverflows(a, b, r)) failIntegerOverflow();
    return r;
}

inline std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (subOverflows(a, b, r)) failIntegerOverflow();
    return r;
}

inline std::int32_t checkedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (mulOverflows(a, b, r)) failIntegerOverflow();
    return r;
}

inline std::int32_t narrowCount(std::int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX) failIntegerOverflow();
    return static_cast<std::int32_t>(v);
}

}  // namespace velisca
