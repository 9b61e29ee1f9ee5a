// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/readings.hpp"

#include <array>
#include <limits>

#include "model/errors.hpp"

namespace velisca {

namespace {

// Turns typed text into 32-bit whole numbers and money amounts. The two try functions do the
// parsing and return empty on failure; the other two call them and raise an error naming the text.
// Money digits are first gathered exactly in a Decimal, which toTicks then rounds once, after the
// exponent is known.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The significant digits of a decimal number, scaled: value = digits × 10^exponent.
struct Decimal {
    // At most 19 digits stand before the rounding point, so the rounding digit is among these 40;
    // beyond them it matters only whether some digit is non-zero.
    static constexpr std::size_t kept = 40;
    std::array<std::uint8_t, kept> digits{};
    std::size_t count = 0;
    bool droppedNonZero = false;  // a non-zero digit beyond the kept ones
    std::int64_t exponent = 0;
    bool negative = false;

    void addDigit(int d, bool afterSeparator)
    {
        // Leading zeros are not stored, but those after the separator still shift the scale: 0,05
        // becomes digit 5 with exponent -2.
        if (count == 0 && d == 0) {
            if (afterSeparator) --exponent;
            return;
        }
        if (count < kept) {
            digits[count++] = static_cast<std::uint8_t>(d);
            if (afterSeparator) --exponent;
        } else {
            if (d != 0) droppedNonZero = true;
            // A dropped digit before the separator still makes the number ten times larger; one
            // after it does not change the scale.
            if (!afterSeparator) ++exponent;
        }
    }

    int digitAt(std::int64_t i) const
    {
        // Positions outside the stored digits read as 0, which lets toTicks pad: 12 has six places
        // in ticks and reads as 120000.
        return i >= 0 && static_cast<std::size_t>(i) < count ? digits[static_cast<std::size_t>(i)] : 0;
    }
};

// The number as a count of ten-thousandths, rounded half to even; false when out of range.
bool toTicks(const Decimal& d, std::int64_t& ticks)
{
    if (d.count == 0) {
        ticks = 0;
        return true;
    }
    // Digits that land in front of the rounding point.
    const std::int64_t whole = static_cast<std::int64_t>(d.count) + d.exponent + 4;
    // The first stored digit is never zero, so 20 places exceed the money range; 19 places still
    // fit the unsigned magnitude.
    if (whole > 19) return false;  // at least 10^19 ten-thousandths
    std::uint64_t magnitude = 0;
    for (std::int64_t i = 0; i < whole; ++i) magnitude = magnitude * 10 + static_cast<std::uint64_t>(d.digitAt(i));

    // The first digit behind the tick. 1,00005 gives magnitude 10000 and digit 5, a tie that stays
    // at the even 10000; 1,00015 gives 10001 and goes up to 10002.
    const int roundDigit = whole >= 0 ? d.digitAt(whole) : 0;
    bool sticky = d.droppedNonZero;
    for (std::int64_t i = std::max<std::int64_t>(whole + 1, 0); !sticky && i < static_cast<std::int64_t>(d.count); ++i)
        sticky = d.digitAt(i) != 0;
    if (whole < 0) sticky = true;  // every significant digit lies behind the rounding digit
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || magnitude % 2 == 1))) ++magnitude;

    const std::uint64_t limit = d.negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    ticks = d.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

}  // namespace

std::int32_t readWhole(std::string_view text)
{
    const auto value = tryReadWhole(text);
    // Does not return, so the value below is present.
    if (!value) failNotAnInteger(text);
    return *value;
}

std::optional<std::int32_t> tryReadWhole(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a hexadecimal prefix with no digit after it is not a number.
    if (i == text.size()) return std::nullopt;

    // The signed limit holds for hexadecimal too: $80000000 does not convert, -$80000000 does.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the magnitude small enough that the next step cannot
        // overflow, however long the text.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

Money readMoney(std::string_view text)
{
    const auto value = tryReadMoney(text);
    if (!value) failNotAMoneyAmount(text);
    return *value;
}

std::optional<Money> tryReadMoney(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    Decimal d;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';

    bool anyDigit = false;
    bool afterSeparator = false;
    for (; i < end; ++i) {
        if (isDigit(text[i])) {
            d.addDigit(text[i] - '0', afterSeparator);
            anyDigit = true;
        } else if (text[i] == ',' && !afterSeparator) {
            afterSeparator = true;
        } else {
            break;
        }
    }
    // A lone comma fails here, while ,5 and 5, both pass.
    if (!anyDigit) return std::nullopt;

    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == end) return std::nullopt;
        std::int64_t exponent = 0;
        for (; i < end; ++i) {
            if (!isDigit(text[i])) return std::nullopt;
            // Past a few hundred the amount is out of range or rounds to nothing anyway.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        // Added to the scale that the separator already set: 1,5E3 has digits 15 and exponent -1 +
        // 3 = 2, hence 1500.
        d.exponent += negativeExponent ? -exponent : exponent;
    }
    if (i != end) return std::nullopt;

    std::int64_t ticks;
    if (!toTicks(d, ticks)) return std::nullopt;
    return Money::fromTicks(ticks);
}

}  // namespace velisca
