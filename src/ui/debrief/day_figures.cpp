// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/day_figures.hpp"

#include <charconv>
#include <string>

namespace velisca::ui {

// Turns the book's texts into numbers for sorting, aligning and dating rows. The text is checked
// character by character first, then rewritten with a point for std::from_chars, which ignores the
// locale and knows no comma.
std::optional<double> figureOf(std::string_view text)
{
    // An optional minus, whole digits (none before a comma, as in ",5"), an optional comma with
    // its decimals.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::size_t wholeDigits = i - wholeFrom;
    std::size_t decimals = 0;
    if (i < text.size() && text[i] == ',') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
        // A comma needs a decimal after it: "5," is no figure.
        if (decimals == 0) return std::nullopt;
    }
    if (i != text.size() || wholeDigits + decimals == 0 || wholeDigits > 18) return std::nullopt;
    std::string plain(text);
    if (const std::size_t comma = plain.find(','); comma != std::string::npos) plain[comma] = '.';
    // The zero goes after any minus: "-,5" becomes "-0.5".
    if (wholeDigits == 0) plain.insert(wholeFrom, 1, '0');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

double dayOf(const DayRow& row, std::size_t index)
{
    if (const std::optional<double> day = figureOf(row.text(BoardKey::giorno))) return *day;
    // Places count from 0 and days from 1, so the first row falls back to day 1.
    return double(index + 1);
}

}  // namespace velisca::ui
