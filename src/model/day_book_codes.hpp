// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/board.hpp"
#include "model/day_facts.hpp"

// How the day book keeps a day in bytes: the forms of a value, the codes of a number, the
// varints they are written in, and the day's counts. For the day book's own files only.
namespace velisca::dayBookCodes {

// How a value's text is kept: as a number written the way the game writes numbers (whole or
// money text), as the profit's "#.##" of an amount, or as the text itself.
enum Form : std::uint8_t { numberForm = 0, profitForm = 1, textForm = 2 };

// The low two bits of each value's code. A number's code holds how much its change differs
// from its change the last time it changed: a counter that grows by the same amount every day
// costs one byte.
enum Tag : std::uint8_t { numberTag = 0, profitTag = 1, textTag = 2 };

// The first byte of a day.
enum DayFlag : std::uint8_t {
    messageFlag = 1,    // the day's message follows its counts
    supplierFlag = 2,   // a byte of the shops' suppliers follows the counts
    derivedFlag = 4,    // the totals and the profit are the sums of their members
    shopBytesFlag = 8,  // the shops' counts are a byte each, as they are (all below 256)
};

constexpr std::size_t maskBytes = (boardSize + 7) / 8;
constexpr std::size_t countColumns = 32;     // venduti, persi, ordinati, spediti, arrivati, persi in viaggio
constexpr std::size_t shopCountColumns = 8;  // venduti and persi, kept every day
constexpr std::size_t longestVarint = 9;
// Room for a day without texts: flags, mask, every value's code, every count and the suppliers.
// (The three bytes of the nodes' counts present take less than the varint this counts for them.)
constexpr std::size_t dayRoom = 1 + maskBytes + boardSize * longestVarint + countColumns * longestVarint + 1;

// The bytes of a prefix varint for a number of each bit width (7 bits to a byte, at least one).
constexpr std::array<std::uint8_t, 57> varintBytes = [] {
    std::array<std::uint8_t, 57> bytes{};
    for (std::size_t width = 0; width < bytes.size(); ++width)
        bytes[width] = static_cast<std::uint8_t>(width == 0 ? 1 : (width + 6) / 7);
    return bytes;
}();

// Numbers in a prefix varint: the count of trailing zero bits of the first byte, plus one, is
// the number of bytes (1 to 8, 7 bits of the number in each); a first byte of 0 is followed by
// the eight bytes of a number too wide for that.
inline std::uint8_t* putVarint(std::uint8_t* p, std::uint64_t v)
{
    if (v < (std::uint64_t{1} << 56)) {
        const int bytes = varintBytes[static_cast<std::size_t>(std::bit_width(v))];
        const std::uint64_t coded = (v << bytes) | (std::uint64_t{1} << (bytes - 1));
        for (int b = 0; b < bytes; ++b) p[b] = static_cast<std::uint8_t>(coded >> (8 * b));
        return p + bytes;
    }
    *p++ = 0;
    for (int b = 0; b < 8; ++b) *p++ = static_cast<std::uint8_t>(v >> (8 * b));
    return p;
}

// The same, with a number below 128 (the change of a change, most days) written at once.
inline std::uint8_t* putSmallVarint(std::uint8_t* p, std::uint64_t v)
{
    if (v >= 128) return putVarint(p, v);
    *p = static_cast<std::uint8_t>(v << 1 | 1);
    return p + 1;
}

// Which of the nodes' 24 counts are not 0: three bytes, one bit each.
constexpr std::size_t presentBytes = 3;
inline std::uint8_t* putPresent(std::uint8_t* p, std::uint64_t present)
{
    for (std::size_t b = 0; b < presentBytes; ++b) p[b] = static_cast<std::uint8_t>(present >> (8 * b));
    return p + presentBytes;
}
inline std::uint64_t getPresent(const std::uint8_t*& p)
{
    std::uint64_t present = 0;
    for (std::size_t b = 0; b < presentBytes; ++b) present |= std::uint64_t{p[b]} << (8 * b);
    p += presentBytes;
    return present;
}

inline std::uint64_t getVarint(const std::uint8_t*& p)
{
    const std::uint8_t first = *p;
    if (first == 0) {
        std::uint64_t v = 0;
        for (int b = 0; b < 8; ++b) v |= std::uint64_t{p[1 + b]} << (8 * b);
        p += 9;
        return v;
    }
    const int bytes = std::countr_zero(first) + 1;
    std::uint64_t coded = 0;
    for (int b = 0; b < bytes; ++b) coded |= std::uint64_t{p[b]} << (8 * b);
    p += bytes;
    return coded >> bytes;
}

// Signed differences, in two's complement, as small unsigned numbers: 0, -1, 1, -2, ...
inline std::uint64_t zigzag(std::uint64_t twosComplement)
{
    return (twosComplement << 1) ^ (0 - (twosComplement >> 63));
}

inline std::uint64_t unzigzag(std::uint64_t u) { return (u >> 1) ^ (0 - (u & 1)); }

// The day's counts in the order of their columns' bits: venduti, persi, ordinati, spediti,
// arrivati, persi in viaggio.
using DayCounts = std::array<std::int32_t, countColumns>;

// The columns of counts in that order, each with where it starts among the counts.
template <typename Facts, typename Each>
void forEachCountColumn(Facts& day, Each&& each)
{
    std::size_t at = 0;
    for (auto* column : {&day.venduti, &day.persi}) {
        each(*column, at);
        at += column->size();
    }
    for (auto* column : {&day.ordinati, &day.spediti, &day.arrivati, &day.persiInViaggio}) {
        each(*column, at);
        at += column->size();
    }
}

inline DayCounts countsOf(const DayFacts& day)
{
    DayCounts counts{};
    forEachCountColumn(day, [&](const auto& column, std::size_t at) {
        for (std::size_t c = 0; c < column.size(); ++c) counts[at + c] = column[c];
    });
    return counts;
}

inline void setCounts(DayFacts& day, const DayCounts& counts)
{
    forEachCountColumn(day, [&](auto& column, std::size_t at) {
        for (std::size_t c = 0; c < column.size(); ++c) column[c] = counts[at + c];
    });
}

// The shops' counts, venduti then persi.
inline std::array<std::int32_t, shopCountColumns> shopCountsOf(const DayFacts& day)
{
    std::array<std::int32_t, shopCountColumns> counts{};
    for (std::size_t k = 0; k < 4; ++k) {
        counts[k] = day.venduti[k];
        counts[4 + k] = day.persi[k];
    }
    return counts;
}

// The shops' counts as a byte each, when they all lie in 0..255, as on almost every day.
inline std::optional<std::array<std::uint8_t, shopCountColumns>> shopCountBytes(
    const std::array<std::int32_t, shopCountColumns>& counts)
{
    std::array<std::uint8_t, shopCountColumns> bytes{};
    for (std::size_t c = 0; c < shopCountColumns; ++c) {
        if (counts[c] < 0 || counts[c] > 255) return std::nullopt;
        bytes[c] = static_cast<std::uint8_t>(counts[c]);
    }
    return bytes;
}

// The nodes' counts (ordinati, spediti, arrivati, persi in viaggio), in the order of their columns.
constexpr std::size_t nodeCountColumns = countColumns - shopCountColumns;
class NodeCounts {
public:
    explicit NodeCounts(const DayFacts& day) : columns_{&day.ordinati, &day.spediti, &day.arrivati, &day.persiInViaggio}
    {
    }
    std::int32_t operator[](std::size_t c) const { return (*columns_[c / 6])[c % 6]; }
    // Which counts are not 0, one bit each.
    std::uint64_t nonZero() const
    {
        std::uint64_t bits = 0;
        for (std::size_t column = 0; column < columns_.size(); ++column)
            for (std::size_t n = 0; n < 6; ++n) bits |= std::uint64_t{(*columns_[column])[n] != 0} << (6 * column + n);
        return bits;
    }

private:
    std::array<const std::array<std::int32_t, 6>*, 4> columns_;
};
constexpr std::uint64_t ordinatiBits = 0x3F;
constexpr std::uint64_t persiInViaggioBits = std::uint64_t{0x3F} << 18;

inline std::uint8_t supplierCode(char c) { return c == 'A' ? 1 : c == 'B' ? 2 : 0; }
inline char supplierOf(unsigned code) { return code == 1 ? 'A' : code == 2 ? 'B' : 0; }

static_assert(int{profitTag} == int{profitForm} && int{numberTag} == int{numberForm});

// The totals a booked day rebuilds from their members, and the members.
constexpr std::array<std::size_t, 5> derivedTotals = {
    static_cast<std::size_t>(BoardKey::Ric_TN), static_cast<std::size_t>(BoardKey::Acq_TN),
    static_cast<std::size_t>(BoardKey::Ord_TN), static_cast<std::size_t>(BoardKey::Mant_TN),
    static_cast<std::size_t>(BoardKey::Profitto)};
constexpr std::array<std::uint64_t, (boardSize + 63) / 64> derivedTotalBits = [] {
    std::array<std::uint64_t, (boardSize + 63) / 64> bits{};
    for (std::size_t i : derivedTotals) bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return bits;
}();
template <BoardKey... keys>
constexpr std::array<std::size_t, sizeof...(keys)> indices = {static_cast<std::size_t>(keys)...};
constexpr auto revenueMembers = indices<BoardKey::Ric_N1, BoardKey::Ric_N2, BoardKey::Ric_N3, BoardKey::Ric_N4>;
constexpr auto purchaseMembers = indices<BoardKey::Acq_N1, BoardKey::Acq_N2, BoardKey::Acq_N3, BoardKey::Acq_N4>;
constexpr auto orderMembers =
    indices<BoardKey::Ord_Ma, BoardKey::Ord_Mb, BoardKey::Ord_N1, BoardKey::Ord_N2, BoardKey::Ord_N3, BoardKey::Ord_N4>;
constexpr auto holdingMembers =
    indices<BoardKey::Mant_Ma, BoardKey::Mant_Mb, BoardKey::Mant_N1, BoardKey::Mant_N2, BoardKey::Mant_N3, BoardKey::Mant_N4>;

}  // namespace velisca::dayBookCodes
