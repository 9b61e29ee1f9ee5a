// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "model/money.hpp"

namespace velisca {

// Room for the longest text of a number, so that writes format without allocating.
// The text is built from its last character to its first, two digits at a time.
class NumberText {
public:
    std::string_view view() const { return {buffer_.data() + start_, end_ - start_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    friend bool operator==(const NumberText& text, std::string_view other) { return text.view() == other; }
    friend std::ostream& operator<<(std::ostream& out, const NumberText& text) { return out << text.view(); }

    void prepend(char c) { buffer_[--start_] = c; }
    // The decimal digits of value, with leading zeros up to width.
    void prependDigits(std::uint64_t value, int width = 1)
    {
        // A local position: the characters written cannot change it behind the compiler's back.
        std::size_t at = start_;
        const std::size_t end = at;
        char* const text = buffer_.data();
        while (value >= 100) {
            at -= 2;
            std::memcpy(text + at, &pairs[2 * (value % 100)], 2);
            value /= 100;
        }
        if (value >= 10) {
            at -= 2;
            std::memcpy(text + at, &pairs[2 * value], 2);
        } else {
            text[--at] = static_cast<char>('0' + value);
        }
        while (end - at < static_cast<std::size_t>(width)) text[--at] = '0';
        start_ = at;
    }
    // Drops the zeros at the end of the text (the trailing zeros of a fraction).
    void dropTrailingZeros()
    {
        std::size_t end = end_;
        while (end > start_ && buffer_[end - 1] == '0') --end;
        end_ = end;
    }

private:
    // "00", "01", ... "99": the two digits of a number below 100.
    static constexpr std::array<char, 200> pairs = [] {
        std::array<char, 200> table{};
        for (std::size_t i = 0; i < 100; ++i) {
            table[2 * i] = static_cast<char>('0' + i / 10);
            table[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return table;
    }();

    std::array<char, 32> buffer_{};
    std::size_t start_ = buffer_.size();
    std::size_t end_ = buffer_.size();
};

// Whole-number text: decimal digits, "-" before a negative number, nothing else.
NumberText wholeText(std::int32_t value);

// Money text: the shortest text of the amount with at most four decimals, comma as the
// separator, no separator at all for a whole amount ("160", "2,5", "0,21").
NumberText moneyText(Money amount);

// The profit's display pattern "#.##": rounded to cents, halves to even; no leading zero
// ("0,5" shows ",5"), no trailing zero, and nothing at all for an amount that rounds to zero.
NumberText profitText(Money amount);

}  // namespace velisca
