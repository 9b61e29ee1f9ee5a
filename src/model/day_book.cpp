#include "model/day_book.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "model/readings.hpp"
#include "model/text_forms.hpp"

namespace velisca {

namespace {

// How a value's text is kept: as a number written the way the game writes numbers (whole or
// money text), as the profit's "#.##" of an amount, or as the text itself.
enum Form : std::uint8_t { numberForm = 0, profitForm = 1, textForm = 2 };

// The low two bits of each value's code. A number's code holds how much its change differs
// from its change the last time it changed: a counter that grows by the same amount every day
// costs one byte.
enum Tag : std::uint8_t { numberTag = 0, profitTag = 1, textTag = 2 };

constexpr std::size_t maskBytes = (boardSize + 7) / 8;
constexpr std::size_t countColumns = 32;  // venduti, persi, ordinati, spediti, arrivati, persi in viaggio
constexpr std::size_t longestVarint = 9;
// A varint is written with an 8-byte store, so the buffer keeps that much room past the last.
constexpr std::size_t storeSlack = 8;
// Room for a day without texts: flags, mask, every value's code, every count and the suppliers.
constexpr std::size_t dayRoom =
    1 + maskBytes + boardSize * longestVarint + countColumns * longestVarint + 1 + storeSlack;

// The bytes of a prefix varint for a number of each bit width (7 bits to a byte, at least one).
constexpr std::array<std::uint8_t, 57> varintBytes = [] {
    std::array<std::uint8_t, 57> bytes{};
    for (std::size_t width = 0; width < bytes.size(); ++width)
        bytes[width] = static_cast<std::uint8_t>(width == 0 ? 1 : (width + 6) / 7);
    return bytes;
}();

// Numbers in a prefix varint: the count of trailing zero bits of the first byte, plus one, is
// the number of bytes (1 to 8, 7 bits of the number in each); a first byte of 0 is followed by
// the eight bytes of a number too wide for that. One unaligned store writes any of them.
inline std::uint8_t* putVarint(std::uint8_t* p, std::uint64_t v)
{
    if (v < (std::uint64_t{1} << 56)) {
        const int bytes = varintBytes[static_cast<std::size_t>(std::bit_width(v))];
        const std::uint64_t coded = (v << bytes) | (std::uint64_t{1} << (bytes - 1));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &coded, sizeof coded);
        } else {
            for (int b = 0; b < 8; ++b) p[b] = static_cast<std::uint8_t>(coded >> (8 * b));
        }
        return p + bytes;
    }
    *p++ = 0;
    for (int b = 0; b < 8; ++b) *p++ = static_cast<std::uint8_t>(v >> (8 * b));
    return p;
}

std::uint64_t getVarint(const std::uint8_t*& p)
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
// arrivati, persi in viaggio, which DayFacts holds one after the other.
using DayCounts = std::array<std::int32_t, countColumns>;
constexpr std::size_t countsBegin = offsetof(DayFacts, venduti);
static_assert(offsetof(DayFacts, persiInViaggio) + sizeof(DayFacts::persiInViaggio) - countsBegin ==
              sizeof(DayCounts));

DayCounts countsOf(const DayFacts& day)
{
    DayCounts counts;
    std::memcpy(counts.data(), reinterpret_cast<const unsigned char*>(&day) + countsBegin, sizeof counts);
    return counts;
}

void setCounts(DayFacts& day, const DayCounts& counts)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&day) + countsBegin, counts.data(), sizeof counts);
}

std::uint8_t supplierCode(char c) { return c == 'A' ? 1 : c == 'B' ? 2 : 0; }
char supplierOf(unsigned code) { return code == 1 ? 'A' : code == 2 ? 'B' : 0; }

static_assert(int{profitTag} == int{profitForm} && int{numberTag} == int{numberForm});

// The totals a booked day rebuilds from their members, and the members.
constexpr std::array<std::size_t, 5> derivedTotals = {
    static_cast<std::size_t>(BoardKey::Ric_TN), static_cast<std::size_t>(BoardKey::Acq_TN),
    static_cast<std::size_t>(BoardKey::Ord_TN), static_cast<std::size_t>(BoardKey::Mant_TN),
    static_cast<std::size_t>(BoardKey::Profitto)};
template <BoardKey... keys>
constexpr std::array<std::size_t, sizeof...(keys)> indices = {static_cast<std::size_t>(keys)...};
using enum BoardKey;
constexpr auto revenueMembers = indices<Ric_N1, Ric_N2, Ric_N3, Ric_N4>;
constexpr auto purchaseMembers = indices<Acq_N1, Acq_N2, Acq_N3, Acq_N4>;
constexpr auto orderMembers = indices<Ord_Ma, Ord_Mb, Ord_N1, Ord_N2, Ord_N3, Ord_N4>;
constexpr auto holdingMembers = indices<Mant_Ma, Mant_Mb, Mant_N1, Mant_N2, Mant_N3, Mant_N4>;

// A value the game did not write as a number: the profit it showed, a copied or typed text that
// happens to be a whole-number text ("218" copied from a hint), or a text of its own.
std::uint8_t formOfText(const Board& board, BoardKey key, const DayFacts& day, std::int64_t& value)
{
    if (key == BoardKey::Profitto && day.profitBooked) {
        value = day.profit.ticks();
        return profitForm;
    }
    // A whole-number text as the game writes one: digits without a leading zero, "-" before.
    const std::string& text = board.text(key);
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t digits = text.size() - at;
    if (digits == 0 || digits > 10 || (text[at] == '0' && (digits > 1 || at == 1))) return textForm;
    std::int64_t units = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return textForm;
        units = units * 10 + (text[at] - '0');
    }
    if (units > std::int64_t{INT32_MAX} + (text.starts_with('-') ? 1 : 0)) return textForm;
    value = Money::whole(text.starts_with('-') ? -units : units).ticks();
    return numberForm;
}

}  // namespace

// The state of the book at the end of one day: every value as a number or a text.
struct DayBook::Decoder {
    std::array<std::int64_t, boardSize> numbers{};
    std::array<std::int64_t, boardSize> steps{};  // each number's last change
    std::array<std::uint8_t, boardSize> forms{};
    std::array<std::string, boardSize> texts{};  // the values kept as texts
    DayFacts day;
    std::string messaggio;

    Decoder() { forms.fill(textForm); }

    std::string_view textOf(std::size_t i, NumberText& scratch, std::string& profit) const
    {
        switch (forms[i]) {
        case numberForm: scratch = moneyText(Money::fromTicks(numbers[i])); return scratch.view();
        case profitForm: profit = profitText(Money::fromTicks(numbers[i])); return profit;
        default: return texts[i];
        }
    }

    void toRow(DayRow& row) const
    {
        NumberText scratch;
        std::string profit;
        for (std::size_t i = 0; i < boardSize; ++i) {
            const std::string_view text = textOf(i, scratch, profit);
            if (row.board[i] != text) row.board[i].assign(text);
        }
        row.day = day;
        row.messaggio = messaggio;
    }

    template <std::size_t N>
    std::int64_t sum(const std::array<std::size_t, N>& members) const
    {
        std::uint64_t total = 0;
        for (std::size_t i : members) total += static_cast<std::uint64_t>(numbers[i]);
        return static_cast<std::int64_t>(total);
    }
    // The totals and the profit as the accounts wrote them: the sums of their members.
    void deriveTotals()
    {
        const std::int64_t revenue = sum(revenueMembers), purchases = sum(purchaseMembers),
                           orders = sum(orderMembers), holding = sum(holdingMembers);
        const std::array<std::int64_t, 5> totals = {
            revenue, purchases, orders, holding,
            static_cast<std::int64_t>(static_cast<std::uint64_t>(revenue) - static_cast<std::uint64_t>(purchases) -
                                      static_cast<std::uint64_t>(orders) - static_cast<std::uint64_t>(holding))};
        for (std::size_t t = 0; t < totals.size(); ++t) {
            numbers[derivedTotals[t]] = totals[t];
            forms[derivedTotals[t]] = t + 1 == totals.size() ? profitForm : numberForm;
        }
    }

    void keepNumber(std::size_t i, std::uint8_t form, std::int64_t value, std::int64_t step)
    {
        numbers[i] = value;
        steps[i] = step;
        forms[i] = form;
    }
    void keepText(std::size_t i, std::string_view text)
    {
        texts[i].assign(text);
        numbers[i] = 0;
        steps[i] = 0;
        forms[i] = textForm;
    }

    // Applies one day of the byte stream.
    void apply(const std::uint8_t*& p)
    {
        const std::uint8_t flags = *p++;
        const std::uint8_t* mask = p;
        p += maskBytes;
        for (std::size_t i = 0; i < boardSize; ++i) {
            if (!(mask[i / 8] & (1u << (i % 8)))) continue;
            const std::uint64_t code = getVarint(p);
            const std::uint64_t payload = code >> 2;
            if ((code & 3) == textTag) {
                keepText(i, std::string_view(reinterpret_cast<const char*>(p), payload));
                p += payload;
                continue;
            }
            const std::uint64_t step = static_cast<std::uint64_t>(steps[i]) + unzigzag(payload);
            keepNumber(i, (code & 3) == profitTag ? profitForm : numberForm,
                       static_cast<std::int64_t>(static_cast<std::uint64_t>(numbers[i]) + step),
                       static_cast<std::int64_t>(step));
        }
        if (flags & 4) deriveTotals();
        const std::uint64_t present = getVarint(p);
        DayCounts counts{};
        for (std::uint64_t bits = present; bits != 0; bits &= bits - 1)
            counts[static_cast<std::size_t>(std::countr_zero(bits))] = static_cast<std::int32_t>(unzigzag(getVarint(p)));
        setCounts(day, counts);
        const std::uint8_t supplierBits = (flags & 2) ? *p++ : 0;
        for (std::size_t k = 0; k < 4; ++k) day.fornitore[k] = supplierOf((supplierBits >> (2 * k)) & 3u);
        if (flags & 1) {
            const std::size_t size = getVarint(p);
            messaggio.assign(reinterpret_cast<const char*>(p), size);
            p += size;
        } else {
            messaggio.clear();
        }
    }
};

namespace {

// The members of the totals hold numbers once the day's accounts have written them, except an
// order cost the player typed over, whose text the totals cannot be rebuilt from.
bool membersAreNumbers(const DayBook::Decoder& state)
{
    for (std::size_t i : orderMembers)
        if (state.forms[i] != numberForm) return false;
    for (const auto* members : {&revenueMembers, &purchaseMembers})
        for (std::size_t i : *members)
            if (state.forms[i] != numberForm) return false;
    for (std::size_t i : holdingMembers)
        if (state.forms[i] != numberForm) return false;
    return true;
}

}  // namespace

struct DayBook::Snapshot {
    std::size_t chunk = 0;  // where the snapshot's day begins in the byte stream
    std::size_t offset = 0;
    std::array<std::int64_t, boardSize> numbers{};
    std::array<std::int64_t, boardSize> steps{};
    std::array<std::uint8_t, boardSize> forms{};
    std::vector<std::pair<std::uint8_t, std::string>> texts;

    Snapshot(std::size_t inChunk, std::size_t at, const Decoder& state)
        : chunk(inChunk), offset(at), numbers(state.numbers), steps(state.steps), forms(state.forms)
    {
        for (std::size_t i = 0; i < boardSize; ++i)
            if (forms[i] == textForm) texts.emplace_back(static_cast<std::uint8_t>(i), state.texts[i]);
    }
    void restore(Decoder& state) const
    {
        state.numbers = numbers;
        state.steps = steps;
        state.forms = forms;
        for (const auto& [i, text] : texts) state.texts[i] = text;
    }
    std::size_t bytes() const
    {
        std::size_t n = sizeof(*this) + texts.capacity() * sizeof(texts[0]);
        for (const auto& entry : texts) n += entry.second.size() > 15 ? entry.second.capacity() : 0;
        return n;
    }
};

namespace {

constexpr std::array<std::string_view, 4> shopSuffixes = {"N1", "N2", "N3", "N4"};

std::array<std::string, dayBookColumnCount - boardSize> dayColumnNames()
{
    std::array<std::string, dayBookColumnCount - boardSize> names;
    std::size_t n = 0;
    const auto perShop = [&](std::string_view role) {
        for (std::string_view k : shopSuffixes) names[n++] = std::string(role) + "_" + std::string(k);
    };
    const auto perNode = [&](std::string_view role) {
        for (std::string_view x : {"Ma", "Mb", "N1", "N2", "N3", "N4"}) names[n++] = std::string(role) + "_" + std::string(x);
    };
    perShop("venduti");
    perShop("persi");
    perNode("ordinati");
    perNode("spediti");
    perShop("fornitore");
    perNode("arrivati");
    perNode("persi_in_viaggio");
    names[n++] = "messaggio";
    return names;
}

}  // namespace

std::span<const std::string_view, dayBookColumnCount> dayBookColumns()
{
    static const std::array<std::string, dayBookColumnCount - boardSize> own = dayColumnNames();
    static const std::array<std::string_view, dayBookColumnCount> all = [] {
        std::array<std::string_view, dayBookColumnCount> names;
        const Board board;
        for (std::size_t i = 0; i < boardSize; ++i) names[i] = board.name(Board::key(i));
        for (std::size_t i = 0; i < own.size(); ++i) names[boardSize + i] = own[i];
        return names;
    }();
    return all;
}

const std::array<SupplyLink, 10> supplyLinks = {{
    {"Ma", Node::Ma, 0, BoardKey::Qm_Ma},
    {"Mb", Node::Mb, 0, BoardKey::Qm_Mb},
    {"N1_Ma", Node::N1, 'A', BoardKey::Qm_N1_Ma},
    {"N2_Ma", Node::N2, 'A', BoardKey::Qm_N2_Ma},
    {"N3_Ma", Node::N3, 'A', BoardKey::Qm_N3_Ma},
    {"N4_Ma", Node::N4, 'A', BoardKey::Qm_N4_Ma},
    {"N1_Mb", Node::N1, 'B', BoardKey::Qm_N1_Mb},
    {"N2_Mb", Node::N2, 'B', BoardKey::Qm_N2_Mb},
    {"N3_Mb", Node::N3, 'B', BoardKey::Qm_N3_Mb},
    {"N4_Mb", Node::N4, 'B', BoardKey::Qm_N4_Mb},
}};

DayBook::DayBook(std::size_t limit) : limit_(limit), last_(std::make_unique<Decoder>()) {}
DayBook::~DayBook() = default;
DayBook::DayBook(DayBook&&) noexcept = default;
DayBook& DayBook::operator=(DayBook&&) noexcept = default;

void DayBook::startRun()
{
    recording_ = true;
    days_ = 0;
    kept_ = 0;
    chunks_.clear();
    chunks_.shrink_to_fit();
    snapshots_.clear();
    *last_ = Decoder();
    stampSeen_ = 0;
    stoppedDays_ = 0;
    sold_ = {};
    lost_ = {};
    stockTicks_ = {};
    lostOnRoad_ = {};
    orders_ = {};
    orderedPieces_ = {};
}

void DayBook::record(const Board& board, const DayFacts& day, std::string_view messaggio)
{
    if (!recording_) return;
    const bool keep = kept_ < limit_;
    encodeDay(board, day, messaggio, keep);
    addToTotals(day, !messaggio.empty());
    if (keep) ++kept_;
    if (stream_) stream_->dayRecorded({board, day, messaggio});
}

void DayBook::encodeDay(const Board& board, const DayFacts& day, std::string_view messaggio, bool keep)
{
    Decoder& state = *last_;
    // The snapshot's day begins where the kept bytes end (or in the next chunk, if this one is full).
    if (keep && kept_ % snapshotEvery == 0) {
        if (chunks_.empty())
            snapshots_.emplace_back(0, 0, state);
        else
            snapshots_.emplace_back(chunks_.size() - 1, chunks_.back().size(), state);
    }

    if (scratch_.size() < dayRoom) scratch_.resize(dayRoom);
    std::uint8_t* p = scratch_.data() + 1 + maskBytes;

    // Only the values whose text changed since the last day recorded; everything on the first
    // day of a run, or when the board was put back to an earlier state.
    Board::ChangeBits changes = board.takeChanges();
    if (days_ == 0 || board.latestStamp() < stampSeen_) {
        changes.fill(~std::uint64_t{0});
        changes.back() = ~std::uint64_t{0} >> (64 * changes.size() - boardSize);
    }
    // On a day whose accounts were booked the totals and the profit are the sums of the values
    // just written, and are rebuilt from them instead of being kept. The members come first in
    // board order, so whether they all hold numbers is known when the totals are reached.
    constexpr std::size_t firstTotal = static_cast<std::size_t>(BoardKey::Ric_TN);
    static_assert(std::ranges::max(holdingMembers) < firstTotal && std::ranges::max(orderMembers) < firstTotal &&
                  std::ranges::max(purchaseMembers) < firstTotal);
    p = encodeValues(board, day, changes, 0, firstTotal, p);
    const bool totalsDerived = day.profitBooked && membersAreNumbers(state);
    if (totalsDerived)
        for (std::size_t i : derivedTotals) changes[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    p = encodeValues(board, day, changes, firstTotal, boardSize, p);
    if (totalsDerived) state.deriveTotals();
    stampSeen_ = board.latestStamp();

    // Most days only sell: a column of the nodes is looked at node by node only when it has a count.
    const DayCounts counts = countsOf(day);
    std::uint64_t present = 0;
    for (std::size_t c = 0; c < 8; ++c) present |= std::uint64_t{counts[c] != 0} << c;
    const std::array<std::pair<const std::array<std::int32_t, 6>*, std::size_t>, 4> nodeColumns = {
        {{&day.ordinati, 8}, {&day.spediti, 14}, {&day.arrivati, 20}, {&day.persiInViaggio, 26}}};
    for (const auto& [column, first] : nodeColumns) {
        if (*column == std::array<std::int32_t, 6>{}) continue;
        for (std::size_t n = 0; n < 6; ++n) present |= std::uint64_t{(*column)[n] != 0} << (first + n);
    }
    p = putVarint(p, present);
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const std::int64_t v = counts[static_cast<std::size_t>(std::countr_zero(bits))];
        p = putVarint(p, zigzag(static_cast<std::uint64_t>(v)));
    }
    unsigned supplierBits = 0;
    for (std::size_t k = 0; k < 4; ++k) supplierBits |= unsigned{supplierCode(day.fornitore[k])} << (2 * k);
    if (supplierBits != 0) *p++ = static_cast<std::uint8_t>(supplierBits);
    if (!messaggio.empty()) p = putText(p, messaggio, messaggio.size());

    scratch_[0] = static_cast<std::uint8_t>((messaggio.empty() ? 0 : 1) | (supplierBits != 0 ? 2 : 0) |
                                            (totalsDerived ? 4 : 0));
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(scratch_.data() + 1, changes.data(), maskBytes);
    else
        for (std::size_t b = 0; b < maskBytes; ++b) scratch_[1 + b] = static_cast<std::uint8_t>(changes[b / 8] >> (8 * (b % 8)));

    state.day = day;
    state.day.demandDrawn = false;
    state.day.drawn = {};
    state.day.profitBooked = false;
    state.day.profit = Money();
    if (!messaggio.empty() || !state.messaggio.empty()) state.messaggio.assign(messaggio);
    // Beyond the limit only the state of the last day stays.
    if (keep) keepBytes(scratch_.data(), static_cast<std::size_t>(p - scratch_.data()));
}

// The codes of the changed values from..to-1, in board order: a number as the change of its
// change, a text as itself.
std::uint8_t* DayBook::encodeValues(const Board& board, const DayFacts& day, const Board::ChangeBits& changes,
                                    std::size_t from, std::size_t to, std::uint8_t* p)
{
    Decoder& state = *last_;
    for (std::size_t word = from / 64; word * 64 < to; ++word) {
        std::uint64_t bits = changes[word];
        if (from > word * 64) bits &= ~std::uint64_t{0} << (from - word * 64);
        if (to < word * 64 + 64) bits &= (std::uint64_t{1} << (to - word * 64)) - 1;
        for (; bits != 0; bits &= bits - 1) {
            const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            const BoardKey key = Board::key(i);
            std::int64_t value = 0;
            std::uint8_t form = numberForm;
            if (const std::int64_t* written = board.writtenTicks(key))
                value = *written;
            else
                form = formOfText(board, key, day, value);
            const std::uint64_t step = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(state.numbers[i]);
            const std::uint64_t code = zigzag(step - static_cast<std::uint64_t>(state.steps[i]));
            if (form != textForm && code < (std::uint64_t{1} << 62)) {
                p = putVarint(p, code << 2 | form);  // the tags of the two number forms are their forms
                state.numbers[i] = value;
                state.steps[i] = static_cast<std::int64_t>(step);
                state.forms[i] = form;
            } else {
                // A text of its own, or a jump too wide for a code: the text itself.
                const std::string& text = board.text(key);
                p = putText(p, text, std::uint64_t{text.size()} << 2 | textTag);
                state.keepText(i, text);
            }
        }
    }
    return p;
}

// A text needs room of its own: the buffer grows to hold it and the day's codes after it.
std::uint8_t* DayBook::putText(std::uint8_t* p, std::string_view text, std::uint64_t code)
{
    const auto at = static_cast<std::size_t>(p - scratch_.data());
    if (scratch_.size() < at + text.size() + dayRoom) scratch_.resize(at + text.size() + dayRoom);
    p = putVarint(scratch_.data() + at, code);
    return std::copy(text.begin(), text.end(), p);
}

// Each day's bytes lie in one chunk; chunks never grow beyond what they were given, so the book
// holds no more than one chunk it does not use.
void DayBook::keepBytes(const std::uint8_t* day, std::size_t size)
{
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < size) {
        chunks_.emplace_back();
        chunks_.back().reserve(std::max(chunkBytes, size));
    }
    chunks_.back().insert(chunks_.back().end(), day, day + size);
}

void DayBook::addToTotals(const DayFacts& day, bool stopped)
{
    ++days_;
    if (stopped) ++stoppedDays_;
    for (std::size_t k = 0; k < 4; ++k) {
        sold_[k] += day.venduti[k];
        lost_[k] += day.persi[k];
    }
    constexpr std::array<std::size_t, 6> stocks = {
        static_cast<std::size_t>(BoardKey::Pos_N1), static_cast<std::size_t>(BoardKey::Pos_N2),
        static_cast<std::size_t>(BoardKey::Pos_N3), static_cast<std::size_t>(BoardKey::Pos_N4),
        static_cast<std::size_t>(BoardKey::Pos_Ma), static_cast<std::size_t>(BoardKey::Pos_Mb)};
    for (std::size_t n = 0; n < stocks.size(); ++n)
        if (last_->forms[stocks[n]] == numberForm) stockTicks_[n] += last_->numbers[stocks[n]];
    if (day.persiInViaggio != std::array<std::int32_t, 6>{})
        for (std::size_t n = 0; n < 6; ++n) lostOnRoad_[n] += day.persiInViaggio[n];
    if (day.ordinati == std::array<std::int32_t, 6>{}) return;  // most days dispatch nothing
    for (std::size_t l = 0; l < supplyLinks.size(); ++l) {
        const SupplyLink& link = supplyLinks[l];
        const std::size_t i = DayFacts::at(link.to);
        const bool dispatched = link.from == 0 ? day.ordinati[i] > 0 : day.fornitore[i] == link.from;
        if (!dispatched) continue;
        ++orders_[l];
        orderedPieces_[l] += day.ordinati[i];
    }
}

RunTotals DayBook::totals() const
{
    RunTotals t;
    t.days = days_;
    t.stoppedDays = stoppedDays_;
    t.sold = sold_;
    t.lost = lost_;
    for (std::size_t k = 0; k < 4; ++k) t.demand[k] = sold_[k] + lost_[k];
    for (std::size_t n = 0; n < 6; ++n) {
        const __int128 pieces = stockTicks_[n] / Money::ticksPerUnit;
        t.stockDays[n] = pieces > INT64_MAX ? INT64_MAX : pieces < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(pieces);
    }
    t.lostOnRoad = lostOnRoad_;
    t.orders = orders_;
    t.orderedPieces = orderedPieces_;
    return t;
}

DayRow DayBook::row(std::size_t i) const
{
    Reader reader(*this, i);
    DayRow row;
    reader.next(row);
    return row;
}

DayRow DayBook::lastRow() const
{
    DayRow row;
    last_->toRow(row);
    return row;
}

std::optional<Money> DayBook::lastNumber(BoardKey key) const
{
    const auto i = static_cast<std::size_t>(key);
    if (days_ == 0 || last_->forms[i] == textForm) return std::nullopt;
    return Money::fromTicks(last_->numbers[i]);
}

const std::string& DayBook::lastText(BoardKey key) const
{
    static thread_local DayRow row;
    last_->toRow(row);
    return row.text(key);
}

std::size_t DayBook::bytesInMemory() const
{
    std::size_t n = scratch_.capacity() + chunks_.capacity() * sizeof(chunks_[0]) +
                    snapshots_.capacity() * sizeof(Snapshot);
    for (const auto& chunk : chunks_) n += chunk.capacity();
    for (const Snapshot& s : snapshots_) n += s.bytes() - sizeof(Snapshot);
    return n;
}

struct DayBook::Reader::State {
    Decoder decoder;
    std::size_t chunk = 0;
    std::size_t offset = 0;

    // Applies the next day and steps past it, into the next chunk where this one ends.
    void applyNext(const DayBook& book)
    {
        const std::vector<std::uint8_t>* bytes = &book.chunks_[chunk];
        if (offset == bytes->size()) {
            bytes = &book.chunks_[++chunk];
            offset = 0;
        }
        const std::uint8_t* p = bytes->data() + offset;
        decoder.apply(p);
        offset = static_cast<std::size_t>(p - bytes->data());
    }
};

DayBook::Reader::Reader(const DayBook& book, std::size_t from)
    : book_(&book), next_(from), state_(std::make_shared<State>())
{
    if (from >= book.kept_) return;
    const Snapshot& snapshot = book.snapshots_[from / snapshotEvery];
    snapshot.restore(state_->decoder);
    state_->chunk = snapshot.chunk;
    state_->offset = snapshot.offset;
    for (std::size_t day = from / snapshotEvery * snapshotEvery; day < from; ++day) state_->applyNext(book);
}

bool DayBook::Reader::next(DayRow& row)
{
    if (next_ >= book_->kept_) return false;
    state_->applyNext(*book_);
    state_->decoder.toRow(row);
    ++next_;
    return true;
}

DayBook::Reader DayBook::reader(std::size_t from) const { return Reader(*this, from); }

}  // namespace velisca
