// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "model/errors.hpp"

namespace velisca {

// Piece and day counts are signed 32-bit; a result outside that range stops the operation
// instead of wrapping round.
inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) failIntegerOverflow();
    return r;
}

inline std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) failIntegerOverflow();
    return r;
}

inline std::int32_t checkedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) failIntegerOverflow();
    return r;
}

inline std::int32_t narrowCount(std::int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX) failIntegerOverflow();
    return static_cast<std::int32_t>(v);
}

}  // namespace velisca
