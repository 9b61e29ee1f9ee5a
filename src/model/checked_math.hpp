// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "model/errors.hpp"

namespace velisca {

// Whether a + b, a - b or a × b lies outside the type; if not, r holds it.
template <std::signed_integral T>
bool addOverflows(T a, T b, T& r)
{
    if ((b > 0 && a > std::numeric_limits<T>::max() - b) || (b < 0 && a < std::numeric_limits<T>::min() - b))
        return true;
    r = static_cast<T>(a + b);
    return false;
}

template <std::signed_integral T>
bool subOverflows(T a, T b, T& r)
{
    if ((b < 0 && a > std::numeric_limits<T>::max() + b) || (b > 0 && a < std::numeric_limits<T>::min() + b))
        return true;
    r = static_cast<T>(a - b);
    return false;
}

template <std::signed_integral T>
bool mulOverflows(T a, T b, T& r)
{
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
