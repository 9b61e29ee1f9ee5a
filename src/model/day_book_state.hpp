// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/day_book.hpp"
#include "model/day_book_codes.hpp"
#include "model/text_forms.hpp"

namespace velisca {

// The state of the book at the end of one day: every value as a number or a text. The book keeps
// the last day's; a reader rebuilds one day after the other from the bytes.
struct DayBook::Decoder {
    // A value as a number, beside its last change: the two are read and written together.
    struct Number {
        // In ticks, the unit Money::fromTicks takes; meaningful only while the form of the same
        // index is a number or a profit.
        std::int64_t value = 0;
        std::int64_t step = 0;
    };
    std::array<Number, boardSize> numbers{};
    std::array<std::uint8_t, boardSize> forms{};
    std::array<std::string, boardSize> texts{};  // the values kept as texts
    DayFacts day;
    std::string messaggio;

    // Before the first day every value reads as an empty text, and a number's first change counts
    // from 0.
    Decoder() { forms.fill(dayBookCodes::textForm); }

    // The view may point into scratch, profit or texts[i], so it holds only until that buffer is
    // next written.
    std::string_view textOf(std::size_t i, NumberText& scratch, std::string& profit) const
    {
        switch (forms[i]) {
        case dayBookCodes::numberForm: scratch = moneyText(Money::fromTicks(numbers[i].value)); return scratch.view();
        case dayBookCodes::profitForm: profit = profitText(Money::fromTicks(numbers[i].value)); return profit;
        default: return texts[i];
        }
    }

    void toRow(DayRow& row) const
    {
        NumberText scratch;
        std::string profit;
        for (std::size_t i = 0; i < boardSize; ++i) {
            const std::string_view text = textOf(i, scratch, profit);
            // Texts that did not change are not assigned again, so one row can be refilled day
            // after day at little cost.
            if (row.board[i] != text) row.board[i].assign(text);
        }
        row.day = day;
        row.messaggio = messaggio;
    }

    template <std::size_t N>
    std::int64_t sum(const std::array<std::size_t, N>& members) const
    {
        // Summed unsigned, so that an overflow wraps around instead of being undefined.
        std::uint64_t total = 0;
        for (std::size_t i : members) total += static_cast<std::uint64_t>(numbers[i].value);
        return static_cast<std::int64_t>(total);
    }
    // The totals and the profit as the accounts wrote them: the sums of their members.
    void deriveTotals()
    {
        const std::int64_t revenue = sum(dayBookCodes::revenueMembers), purchases = sum(dayBookCodes::purchaseMembers),
                           orders = sum(dayBookCodes::orderMembers), holding = sum(dayBookCodes::holdingMembers);
        // In the order of derivedTotals, the profit last: revenue 1000, purchases 400, orders 100
        // and holding 50 give 450.
        const std::array<std::int64_t, 5> totals = {
            revenue, purchases, orders, holding,
            static_cast<std::int64_t>(static_cast<std::uint64_t>(revenue) - static_cast<std::uint64_t>(purchases) -
                                      static_cast<std::uint64_t>(orders) - static_cast<std::uint64_t>(holding))};
        for (std::size_t t = 0; t < totals.size(); ++t) {
            // Only the value is replaced. The step stays, and a later coded change of this total
            // builds on both.
            numbers[dayBookCodes::derivedTotals[t]].value = totals[t];
            forms[dayBookCodes::derivedTotals[t]] =
                t + 1 == totals.size() ? dayBookCodes::profitForm : dayBookCodes::numberForm;
        }
    }

    void keepNumber(std::size_t i, std::uint8_t form, std::int64_t value, std::int64_t step)
    {
        numbers[i].value = value;
        numbers[i].step = step;
        // An earlier text stays in texts[i]; the form makes textOf pass over it.
        forms[i] = form;
    }
    void keepText(std::size_t i, std::string_view text)
    {
        // A picker's "A" over its "B": the text is overwritten where it stands.
        if (texts[i].size() == text.size())
            std::copy(text.begin(), text.end(), texts[i].begin());
        else
            texts[i].assign(text);
        // A number that follows a text starts again from 0, so its first payload is the whole
        // value.
        numbers[i].value = 0;
        numbers[i].step = 0;
        forms[i] = dayBookCodes::textForm;
    }

    // Applies one day of the byte stream.
    void apply(const std::uint8_t*& p)
    {
        // Days must be applied in order from the first, because values are coded as changes; p
        // ends at the next day's flags.
        const std::uint8_t flags = *p++;
        const std::uint8_t* mask = p;
        p += dayBookCodes::maskBytes;
        for (std::size_t i = 0; i < boardSize; ++i) {
            // A clear bit leaves value, form and step as they were; the step is not applied again.
            // Index 10 is bit 2 of mask byte 1.
            if (!(mask[i / 8] & (1u << (i % 8)))) continue;
            const std::uint64_t code = dayBookCodes::getVarint(p);
            // The low two bits are the tag; the rest is a text's length in bytes or a number's
            // zigzag-coded change of step.
            const std::uint64_t payload = code >> 2;
            if ((code & 3) == dayBookCodes::textTag) {
                keepText(i, std::string_view(reinterpret_cast<const char*>(p), payload));
                p += payload;
                continue;
            }
            // The stream holds the change of the change: 100, 120, 140 from a fresh start arrive
            // as 100, -80, 0, giving steps 100, 20, 20.
            const std::uint64_t step = static_cast<std::uint64_t>(numbers[i].step) + dayBookCodes::unzigzag(payload);
            keepNumber(i, (code & 3) == dayBookCodes::profitTag ? dayBookCodes::profitForm : dayBookCodes::numberForm,
                       static_cast<std::int64_t>(static_cast<std::uint64_t>(numbers[i].value) + step),
                       static_cast<std::int64_t>(step));
        }
        // After the loop, since the sums need the members' values of this day.
        if (flags & dayBookCodes::derivedFlag) deriveTotals();
        // Counts start from 0 each day, unlike the board's values, so a count left out of the
        // stream is 0.
        dayBookCodes::DayCounts counts{};
        const auto count = [&p] { return static_cast<std::int32_t>(dayBookCodes::unzigzag(dayBookCodes::getVarint(p))); };
        // With the flag each shop count is one plain byte, 0 to 255; without it, a zigzag varint.
        if (flags & dayBookCodes::shopBytesFlag) {
            for (std::size_t c = 0; c < dayBookCodes::shopCountColumns; ++c) counts[c] = p[c];
            p += dayBookCodes::shopCountColumns;
        } else {
            for (std::size_t c = 0; c < dayBookCodes::shopCountColumns; ++c) counts[c] = count();
        }
        const std::uint64_t present = dayBookCodes::getPresent(p);
        // Takes the set bits from the lowest up: present 5 (binary 101) reads the counts at
        // offsets 0 and 2, in that order.
        for (std::uint64_t bits = present; bits != 0; bits &= bits - 1)
            counts[dayBookCodes::shopCountColumns + static_cast<std::size_t>(std::countr_zero(bits))] = count();
        dayBookCodes::setCounts(day, counts);
        const std::uint8_t supplierBits = (flags & dayBookCodes::supplierFlag) ? *p++ : 0;
        // Two bits a shop, shop 1 lowest: a byte of 9 gives code 1 to shop 1, 2 to shop 2 and 0 to
        // the others.
        for (std::size_t k = 0; k < 4; ++k) day.fornitore[k] = dayBookCodes::supplierOf((supplierBits >> (2 * k)) & 3u);
        if (flags & dayBookCodes::messageFlag) {
            const std::size_t size = dayBookCodes::getVarint(p);
            messaggio.assign(reinterpret_cast<const char*>(p), size);
            p += size;
        } else {
            // A message belongs to its own day and must not carry over to the next.
            messaggio.clear();
        }
    }
};

}  // namespace velisca
