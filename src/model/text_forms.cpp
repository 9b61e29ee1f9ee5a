// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/text_forms.hpp"

namespace velisca {

namespace {

std::uint64_t magnitudeOf(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// "," and the decimals of fraction (width digits in all), without trailing zeros; nothing for 0.
// The fraction is the last thing written, so its zeros are the text's trailing zeros.
void prependFraction(NumberText& out, std::uint64_t fraction, int width)
{
    if (fraction == 0) return;
    out.prependDigits(fraction, width);
    out.dropTrailingZeros();
    out.prepend(',');
}

}  // namespace

NumberText wholeText(std::int32_t value)
{
    NumberText out;
    out.prependDigits(magnitudeOf(value));
    if (value < 0) out.prepend('-');
    return out;
}

NumberText moneyText(Money amount)
{
    const std::uint64_t magnitude = magnitudeOf(amount.ticks());
    NumberText out;
    prependFraction(out, magnitude % Money::ticksPerUnit, 4);
    out.prependDigits(magnitude / Money::ticksPerUnit);
    if (amount.ticks() < 0) out.prepend('-');
    return out;
}

NumberText profitText(Money amount)
{
    const std::uint64_t magnitude = magnitudeOf(amount.ticks());
    std::uint64_t cents = magnitude / 100;
    const std::uint64_t rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1)) ++cents;
    NumberText out;
    if (cents == 0) return out;
    prependFraction(out, cents % 100, 2);
    if (cents >= 100) out.prependDigits(cents / 100);
    if (amount.ticks() < 0) out.prepend('-');
    return out;
}

}  // namespace velisca
