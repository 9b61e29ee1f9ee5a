#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "model/money.hpp"

namespace velisca {

// Room for the longest text of a number, so that writes format without allocating.
// The text is built from its last character to its first.
class NumberText {
public:
    std::string_view view() const { return {buffer_.data() + start_, buffer_.size() - start_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    friend bool operator==(const NumberText& text, std::string_view other) { return text.view() == other; }
    friend std::ostream& operator<<(std::ostream& out, const NumberText& text) { return out << text.view(); }

    void prepend(char c) { buffer_[--start_] = c; }
    // The decimal digits of value, with leading zeros up to width.
    void prependDigits(std::uint64_t value, int width = 1)
    {
        do {
            prepend(static_cast<char>('0' + value % 10));
            value /= 10;
            --width;
        } while (value != 0 || width > 0);
    }

private:
    std::array<char, 32> buffer_{};
    std::size_t start_ = buffer_.size();
};

// Whole-number text: decimal digits, "-" before a negative number, nothing else.
NumberText wholeText(std::int32_t value);

// Money text: the shortest text of the amount with at most four decimals, comma as the
// separator, no separator at all for a whole amount ("160", "2,5", "0,21").
NumberText moneyText(Money amount);

// The profit's display pattern "#.##": rounded to cents, halves to even; no leading zero
// ("0,5" shows ",5"), no trailing zero, and nothing at all for an amount that rounds to zero.
std::string profitText(Money amount);

}  // namespace velisca
