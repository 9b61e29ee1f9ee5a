// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/money.hpp"

#include "model/checked_math.hpp"
#include "model/errors.hpp"

namespace velisca {

// Does the exact arithmetic on ticks: each operation computes in 64 bits and raises the
// invalid-operation error on overflow instead of wrapping.
Money Money::operator+(Money other) const
{
    std::int64_t r = 0;
    if (addOverflows(ticks_, other.ticks_, r)) failInvalidOperation();
    return Money(r);
}

Money Money::operator-(Money other) const
{
    std::int64_t r = 0;
    if (subOverflows(ticks_, other.ticks_, r)) failInvalidOperation();
    return Money(r);
}

Money Money::times(std::int32_t count) const
{
    std::int64_t r = 0;
    // A tick amount times a plain count is still in ticks, so no rescaling or rounding is needed.
    if (mulOverflows(ticks_, static_cast<std::int64_t>(count), r)) failInvalidOperation();
    return Money(r);
}

}  // namespace velisca
