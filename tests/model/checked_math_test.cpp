// SPDX-License-Identifier: GPL-3.0-or-later
// Sums, differences and products of counts and money amounts either fit their type exactly or
// are refused, at every edge of the range, against the same arithmetic done wider.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "model/checked_math.hpp"

namespace velisca::test {
namespace {

// Tries every ordered pair from a list of edge values and compares the checked operations with the
// same arithmetic done in a wider type. Wide must hold the product of any two values of T exactly,
// which is why 32-bit counts are paired with 64 bits and 64-bit amounts with 128. A result is
// compared only when it fits, so nothing is asked of it after a refusal. A last test covers the
// functions that throw instead of returning a flag.
template <typename T, typename Wide>
void expectExactOrRefused(const std::vector<T>& values)
{
    const Wide least = std::numeric_limits<T>::min();
    const Wide most = std::numeric_limits<T>::max();
    const auto fits = [&](Wide v) { return v >= least && v <= most; };
    for (const T a : values) {
        for (const T b : values) {
            T r = 0;
            const Wide sum = Wide(a) + Wide(b), difference = Wide(a) - Wide(b), product = Wide(a) * Wide(b);
            EXPECT_EQ(addOverflows(a, b, r), !fits(sum)) << a << " + " << b;
            if (fits(sum)) {
                EXPECT_EQ(Wide(r), sum) << a << " + " << b;
            }
            EXPECT_EQ(subOverflows(a, b, r), !fits(difference)) << a << " - " << b;
            if (fits(difference)) {
                EXPECT_EQ(Wide(r), difference) << a << " - " << b;
            }
            EXPECT_EQ(mulOverflows(a, b, r), !fits(product)) << a << " * " << b;
            if (fits(product)) {
                EXPECT_EQ(Wide(r), product) << a << " * " << b;
            }
        }
    }
}

TEST(CheckedMath, PieceCountsFitOrAreRefused)
{
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // 46340 squared is 2147395600 and fits, while 46341 squared is 2147488281 and does not. The
    // square of 65536 is 2 to the 32nd, whose low 32 bits are all zero, so a wrapped result would
    // look like a plain 0.
    expectExactOrRefused<std::int32_t, std::int64_t>(
        {least, least + 1, -46341, -46340, -65536, -2, -1, 0, 1, 2, 46340, 46341, 65536, most - 1, most});
}

TEST(CheckedMath, MoneyTicksFitOrAreRefused)
{
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // The same edges for 64 bits: 3037000499 is the largest number whose square fits, and
    // 4294967296 squared is 2 to the 64th.
    expectExactOrRefused<std::int64_t, __int128>({least, least + 1, -3037000500, -3037000499, -4294967296, -2, -1, 0, 1,
                                                  2, 3037000499, 3037000500, 4294967296, most - 1, most});
}

TEST(CheckedMath, CountsOutsideTheRangeStopWithIntegerOverflow)
{
    EXPECT_EQ(checkedAdd(2147483646, 1), 2147483647);
    EXPECT_THROW(checkedAdd(2147483647, 1), GameError);
    EXPECT_THROW(checkedSub(std::numeric_limits<std::int32_t>::min(), 1), GameError);
    EXPECT_THROW(checkedMul(65536, 32768), GameError);
    // The range has one more value below zero than above: 2147483648 is refused as a positive
    // product, but its negative is exactly the least count.
    EXPECT_EQ(checkedMul(-65536, 32768), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace velisca::test
