#include "model/text_forms.hpp"

#include <charconv>

namespace velisca {

namespace {

std::uint64_t magnitudeOf(std::int64_t v)
{
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Appends "," and the digits of fraction (of the given width) without trailing zeros.
void appendFraction(NumberText& out, std::uint64_t fraction, int width)
{
    while (width > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    if (width == 0) return;
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.push(',');
    out.append({digits, static_cast<std::size_t>(width)});
}

template <typename Number>
void appendNumber(NumberText& out, Number value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append({buffer, result.ptr});
}

}  // namespace

NumberText wholeText(std::int32_t value)
{
    NumberText out;
    appendNumber(out, value);
    return out;
}

NumberText moneyText(Money amount)
{
    const std::uint64_t magnitude = magnitudeOf(amount.ticks());
    NumberText out;
    if (amount.ticks() < 0) out.push('-');
    appendNumber(out, magnitude / Money::ticksPerUnit);
    appendFraction(out, magnitude % Money::ticksPerUnit, 4);
    return out;
}

std::string profitText(Money amount)
{
    const std::uint64_t magnitude = magnitudeOf(amount.ticks());
    std::uint64_t cents = magnitude / 100;
    const std::uint64_t rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1)) ++cents;
    NumberText out;
    if (cents == 0) return {};
    if (amount.ticks() < 0) out.push('-');
    if (cents >= 100) appendNumber(out, cents / 100);
    appendFraction(out, cents % 100, 2);
    return std::string(out.view());
}

}  // namespace velisca
