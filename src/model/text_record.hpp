// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/money.hpp"
#include "model/readings.hpp"
#include "model/text_forms.hpp"

namespace velisca {

// One named value of a record: its name (the name of the control that shows it), the text it
// holds before anything is written, and, for a combo box, the items it offers.
struct ValueLayout {
    std::string_view name;
    std::string_view initialText;
    std::span<const std::string_view> items{};
};

// A record of named texts. Every value lives as the text that is shown: a reading converts
// the current text at the moment of use, a write turns a number into its text.
//
// Each write that changes a text stamps the value, so a window can repaint only what changed.
// A reading is remembered until the text changes: the same text always reads the same, so
// nothing is parsed twice, and a text the game wrote from a number is never parsed at all.
template <typename Key, std::size_t Size>
class TextRecord {
public:
    static constexpr std::size_t size = Size;
    using Layout = std::array<ValueLayout, Size>;

    explicit TextRecord(const Layout& layout) : layout_(&layout)
    {
        for (std::size_t i = 0; i < Size; ++i) {
            texts_[i] = layout[i].initialText;
            selected_[i] = layout[i].items.empty() ? noItem : 0;
        }
    }

    static constexpr int noItem = -1;

    const std::string& text(Key key) const { return texts_[index(key)]; }
    std::int32_t whole(Key key) const
    {
        Reading& r = readings_[index(key)];
        if (!(r.known & Reading::whole)) {
            r.wholeValue = readWhole(text(key));
            r.known |= Reading::whole;
        }
        return r.wholeValue;
    }
    Money money(Key key) const
    {
        Reading& r = readings_[index(key)];
        if (!(r.known & Reading::money)) {
            r.moneyTicks = readMoney(text(key)).ticks();
            r.known |= Reading::money;
        }
        return Money::fromTicks(r.moneyTicks);
    }
    bool textIs(Key key, std::string_view literal) const { return text(key) == literal; }

    // The number the game last wrote into the value, as long as its text is still that number's
    // text; nothing for a text that was typed or copied. Never parses, never raises.
    std::optional<Money> writtenNumber(Key key) const
    {
        const std::int64_t* ticks = writtenTicks(key);
        if (!ticks) return std::nullopt;
        return Money::fromTicks(*ticks);
    }
    // The same in ten-thousandths, null for a text; for the day book, which reads it every day.
    const std::int64_t* writtenTicks(Key key) const
    {
        const Reading& r = readings_[index(key)];
        return r.known & Reading::written ? &r.moneyTicks : nullptr;
    }

    // A text as typed or copied. On a combo box it selects the item it equals, if any.
    void setText(Key key, std::string_view value)
    {
        const std::size_t i = index(key);
        int item = noItem;
        const auto items = (*layout_)[i].items;
        for (std::size_t n = 0; n < items.size(); ++n)
            if (items[n] == value) item = static_cast<int>(n);
        selected_[i] = static_cast<std::int8_t>(item);
        store(i, value);
    }
    // Over a number the game wrote, the number decides: the same number leaves its text as it
    // is, unformatted, and another number has another text, so the texts need no comparing.
    void setWhole(Key key, std::int32_t value)
    {
        Reading& r = readings_[index(key)];
        if (r.known & Reading::written) {
            if ((r.known & Reading::whole) && r.wholeValue == value) return;
            replace(index(key), wholeText(value));
        } else {
            store(index(key), wholeText(value));
        }
        r.rememberWritten(value);
    }
    void setMoney(Key key, Money value)
    {
        Reading& r = readings_[index(key)];
        if (r.known & Reading::written) {
            if (r.moneyTicks == value.ticks()) return;
            replace(index(key), moneyText(value));
        } else {
            store(index(key), moneyText(value));
        }
        r.rememberWritten(value);
    }

    // Combo boxes: the selected item, or noItem when a text of its own was typed.
    int selectedItem(Key key) const { return selected_[index(key)]; }
    void selectItem(Key key, int item)
    {
        const std::size_t i = index(key);
        selected_[i] = static_cast<std::int8_t>(item);
        store(i, (*layout_)[i].items[static_cast<std::size_t>(item)]);
    }
    std::span<const std::string_view> items(Key key) const { return (*layout_)[index(key)].items; }

    static constexpr Key key(std::size_t i) { return static_cast<Key>(i); }
    std::string_view name(Key key) const { return (*layout_)[index(key)].name; }
    std::optional<Key> find(std::string_view name) const
    {
        for (std::size_t i = 0; i < Size; ++i)
            if ((*layout_)[i].name == name) return key(i);
        return std::nullopt;
    }

    // Change stamps: a value changed after stamp s when stamp(key) > s.
    std::uint64_t stamp(Key key) const { return stamps_[index(key)]; }
    std::uint64_t latestStamp() const { return latest_; }

    // The values whose text changed since the last call, one bit each (value i is bit i % 64 of
    // word i / 64). The day book's: it takes them once a day to keep only what changed.
    using ChangeBits = std::array<std::uint64_t, (Size + 63) / 64>;
    ChangeBits takeChanges() const { return std::exchange(changed_, ChangeBits{}); }

private:
    static constexpr std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    // What the readings of the current text gave. A text read one way may still fail the other
    // ("$1A", "5,0"), so only the text of a number the game wrote is known both ways at once.
    struct Reading {
        static constexpr std::uint8_t whole = 1;
        static constexpr std::uint8_t money = 2;
        // The text is the one the game wrote for the number: the shortest money text of
        // moneyTicks, which is also the whole-number text of wholeValue when that is known.
        static constexpr std::uint8_t written = 4;
        std::uint8_t known = 0;
        std::int32_t wholeValue = 0;
        std::int64_t moneyTicks = 0;  // the money reading, in ten-thousandths

        // A whole-number text reads as the same amount of money.
        void rememberWritten(std::int32_t value)
        {
            wholeValue = value;
            moneyTicks = Money::whole(value).ticks();
            known = whole | money | written;
        }
        // A money text without decimals is a whole-number text too, when it fits.
        void rememberWritten(Money value)
        {
            moneyTicks = value.ticks();
            known = money | written;
            const std::int64_t units = value.ticks() / Money::ticksPerUnit;
            if (value.ticks() % Money::ticksPerUnit == 0 && units >= INT32_MIN && units <= INT32_MAX) {
                wholeValue = static_cast<std::int32_t>(units);
                known |= whole;
            }
        }
    };

    void store(std::size_t i, std::string_view value)
    {
        const std::string& text = texts_[i];
        if (text.size() == value.size()) {
            std::size_t n = 0;
            while (n < value.size() && text[n] == value[n]) ++n;
            if (n == value.size()) return;
        }
        replace(i, value);
    }

    // A text that differs from the one held.
    void replace(std::size_t i, std::string_view value)
    {
        std::string& text = texts_[i];
        // Most new figures have as many characters as the old ones: overwrite them in place.
        if (text.size() == value.size())
            std::memcpy(text.data(), value.data(), value.size());
        else
            assign(text, value);
        readings_[i].known = 0;
        stamps_[i] = ++latest_;
        changed_[i / 64] |= std::uint64_t{1} << (i % 64);
    }

    // Kept out of line: the overwrite in place is the common case and stays short.
    [[gnu::noinline]] static void assign(std::string& text, std::string_view value) { text.assign(value); }

    const Layout* layout_;
    std::array<std::string, Size> texts_{};
    mutable std::array<Reading, Size> readings_{};
    std::array<std::int8_t, Size> selected_{};
    std::array<std::uint64_t, Size> stamps_{};
    std::uint64_t latest_ = 0;
    mutable ChangeBits changed_{};
};

}  // namespace velisca
