// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/day_book.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#include "model/day_book_state.hpp"
#include "model/readings.hpp"
#include "model/text_forms.hpp"

namespace velisca {

using namespace dayBookCodes;

namespace {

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

using ValueBits = Board::ChangeBits;

template <std::size_t N>
constexpr ValueBits bitsOf(const std::array<std::size_t, N>& values)
{
    ValueBits bits{};
    for (std::size_t i : values) bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return bits;
}

constexpr ValueBits allValues = [] {
    ValueBits bits{};
    for (std::size_t i = 0; i < boardSize; ++i) bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return bits;
}();
// The values before the first total, in board order: the members of every total among them.
constexpr std::size_t firstTotal = static_cast<std::size_t>(BoardKey::Ric_TN);
static_assert(std::ranges::max(holdingMembers) < firstTotal && std::ranges::max(orderMembers) < firstTotal &&
              std::ranges::max(purchaseMembers) < firstTotal && std::ranges::max(revenueMembers) < firstTotal);
constexpr ValueBits beforeTotals = [] {
    ValueBits bits{};
    for (std::size_t i = 0; i < firstTotal; ++i) bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return bits;
}();
constexpr ValueBits memberBits = [] {
    ValueBits bits{};
    for (const ValueBits& members :
         {bitsOf(revenueMembers), bitsOf(purchaseMembers), bitsOf(orderMembers), bitsOf(holdingMembers)})
        for (std::size_t w = 0; w < bits.size(); ++w) bits[w] |= members[w];
    return bits;
}();
constexpr ValueBits profitBits = bitsOf(indices<BoardKey::Profitto>);

// The stocks summed into the totals, indexed by Node.
constexpr auto stocks =
    indices<BoardKey::Pos_N1, BoardKey::Pos_N2, BoardKey::Pos_N3, BoardKey::Pos_N4, BoardKey::Pos_Ma, BoardKey::Pos_Mb>;
constexpr ValueBits stockBits = bitsOf(stocks);
static_assert(std::tuple_size_v<ValueBits> == 2, "the day book looks at its values in two words of bits");

}  // namespace

struct DayBook::Snapshot {
    std::size_t chunk = 0;  // where the snapshot's day begins in the byte stream
    std::size_t offset = 0;
    std::array<Decoder::Number, boardSize> numbers{};
    std::array<std::uint8_t, boardSize> forms{};
    std::vector<std::pair<std::uint8_t, std::string>> texts;

    Snapshot(std::size_t inChunk, std::size_t at, const Decoder& state)
        : chunk(inChunk), offset(at), numbers(state.numbers), forms(state.forms)
    {
        for (std::size_t i = 0; i < boardSize; ++i)
            if (forms[i] == textForm) texts.emplace_back(static_cast<std::uint8_t>(i), state.texts[i]);
    }
    void restore(Decoder& state) const
    {
        state.numbers = numbers;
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

DayBook::DayBook(std::size_t limit) : limit_(limit), last_(std::make_unique<Decoder>()), notNumbers_(allValues) {}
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
    notNumbers_ = allValues;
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
    const std::uint64_t present = encodeDay(board, day, messaggio, keep);
    addToTotals(day, !messaggio.empty(), present);
    if (keep) ++kept_;
    if (stream_) stream_->dayRecorded({board, day, messaggio});
}

// A kept day is written straight at the end of the last chunk, which keeps room for a day
// without texts; a day beyond the limit into the scratch buffer, only to follow the state.
[[gnu::always_inline]] inline std::uint8_t* DayBook::beginDay(bool keep)
{
    dayKept_ = keep;
    if (!keep) {
        if (scratch_.size() < dayRoom) scratch_.resize(dayRoom);
        dayBegin_ = scratch_.data();
        dayEnd_ = dayBegin_ + scratch_.size();
        return dayBegin_;
    }
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().size < dayRoom)
        chunks_.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(chunkBytes), 0, chunkBytes});
    Chunk& chunk = chunks_.back();
    dayBegin_ = chunk.bytes.get() + chunk.size;
    dayEnd_ = chunk.bytes.get() + chunk.capacity;
    return dayBegin_;
}

// A long text: the day being written moves to where it has room for the text and the rest of a
// day (a chunk of its own, replacing the last one if no day lies there yet).
std::uint8_t* DayBook::makeRoom(std::uint8_t* p, std::size_t extra)
{
    const auto used = static_cast<std::size_t>(p - dayBegin_);
    const std::size_t needed = used + extra + dayRoom;
    if (!dayKept_) {
        scratch_.resize(needed);
        dayBegin_ = scratch_.data();
        dayEnd_ = dayBegin_ + scratch_.size();
        return dayBegin_ + used;
    }
    const std::size_t chunk = chunks_.size() - 1;
    const std::size_t offset = chunks_.back().size;
    std::unique_ptr<std::uint8_t[]> emptied;
    if (offset == 0) {
        emptied = std::move(chunks_.back().bytes);
        chunks_.pop_back();
    }
    const std::size_t capacity = std::max(chunkBytes, needed);
    chunks_.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(capacity), 0, capacity});
    std::uint8_t* begin = chunks_.back().bytes.get();
    std::memcpy(begin, dayBegin_, used);
    // A snapshot taken for this day follows it.
    if (!snapshots_.empty() && snapshots_.back().chunk == chunk && snapshots_.back().offset == offset) {
        snapshots_.back().chunk = chunks_.size() - 1;
        snapshots_.back().offset = 0;
    }
    dayBegin_ = begin;
    dayEnd_ = begin + capacity;
    return begin + used;
}

// The codes of the changed values of one word of bits, in board order: a number as the change of
// its change, a text as itself. A number the game wrote whose change changed by less than 32
// ten-thousandths either way, as on most days, takes one byte and no call.
[[gnu::always_inline]] inline std::uint8_t* DayBook::encodeValues(const Board& board, const DayFacts& day,
                                                                  std::size_t word, std::uint64_t bits, std::uint8_t* p)
{
    Decoder& state = *last_;
    Decoder::Number* const numbers = state.numbers.data();
    std::uint8_t* const forms = state.forms.data();
    for (; bits != 0; bits &= bits - 1) {
        const std::size_t i = word * 64 + static_cast<unsigned>(std::countr_zero(bits));
        const std::int64_t* written = board.writtenTicks(Board::key(i));
        std::int64_t value = 0;
        if (written) [[likely]] {
            value = *written;
        } else if (const std::string& text = board.text(Board::key(i)); text.size() != 1) {
            p = encodeUnwritten(board, day, i, p);
            continue;
        } else if (text[0] >= '0' && text[0] <= '9') {
            value = Money::whole(text[0] - '0').ticks();  // the "0" of an emptied slot or a spent order
        } else if (i != static_cast<std::size_t>(BoardKey::Profitto)) {
            // A picker's "A" or "B": the text itself, one byte after its code.
            p[0] = static_cast<std::uint8_t>((std::uint64_t{1} << 2 | textTag) << 1 | 1);
            p[1] = static_cast<std::uint8_t>(text[0]);
            p += 2;
            state.keepText(i, text);
            notNumbers_[word] |= std::uint64_t{1} << (i % 64);
            continue;
        } else {
            p = encodeUnwritten(board, day, i, p);
            continue;
        }
        const std::uint64_t step = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(numbers[i].value);
        const std::uint64_t code = zigzag(step - static_cast<std::uint64_t>(numbers[i].step));
        numbers[i].value = value;
        numbers[i].step = static_cast<std::int64_t>(step);
        forms[i] = numberForm;
        if (code < 32) [[likely]]
            *p++ = static_cast<std::uint8_t>(code << 3 | 1);  // the one-byte varint of code << 2 | numberTag
        else if (code < (std::uint64_t{1} << 54))
            p = putVarint(p, code << 2 | numberTag);
        else
            p = encodeWide(board, i, code, p);
    }
    return p;
}

std::uint64_t DayBook::encodeDay(const Board& board, const DayFacts& day, std::string_view messaggio, bool keep)
{
    Decoder& state = *last_;
    std::uint8_t* p = beginDay(keep);
    if (keep && kept_ % snapshotEvery == 0) snapshots_.emplace_back(chunks_.size() - 1, chunks_.back().size, state);
    p += 1 + maskBytes;

    // Only the values whose text changed since the last day recorded; everything on the first
    // day of a run, or when the board was put back to an earlier state.
    Board::ChangeBits changes = board.takeChanges();
    if (days_ == 0 || board.latestStamp() < stampSeen_) changes = allValues;
    stampSeen_ = board.latestStamp();
    for (std::size_t w = 0; w < changes.size(); ++w) notNumbers_[w] &= ~changes[w];

    // On a day whose accounts were booked the totals and the profit are the sums of the values
    // just written, and are rebuilt from them instead of being kept. The members come first in
    // board order, so whether they all hold numbers is known when the totals are reached.
    for (std::size_t w = 0; w < changes.size(); ++w) p = encodeValues(board, day, w, changes[w] & beforeTotals[w], p);
    bool derived = day.profitBooked;
    for (std::size_t w = 0; w < changes.size(); ++w) derived = derived && (notNumbers_[w] & memberBits[w]) == 0;
    if (derived)
        for (std::size_t w = 0; w < changes.size(); ++w) changes[w] &= ~derivedTotalBits[w];
    for (std::size_t w = 0; w < changes.size(); ++w) p = encodeValues(board, day, w, changes[w] & ~beforeTotals[w], p);
    if (derived) setTotals(board, day);

    std::uint8_t flags = derived ? derivedFlag : 0;
    std::uint64_t present = 0;
    p = encodeCounts(day, p, flags, present);
    if (!messaggio.empty()) {
        p = putText(p, messaggio, messaggio.size());
        flags |= messageFlag;
    }
    dayBegin_[0] = flags;
    for (std::size_t b = 0; b < maskBytes; ++b)
        dayBegin_[1 + b] = static_cast<std::uint8_t>(changes[b / 8] >> (8 * (b % 8)));

    state.day = day;
    state.day.demandDrawn = false;
    state.day.drawn = {};
    state.day.profitBooked = false;
    state.day.profit = Money();
    if (!messaggio.empty() || !state.messaggio.empty()) state.messaggio.assign(messaggio);
    // Beyond the limit only the state of the last day stays.
    if (keep) chunks_.back().size = static_cast<std::size_t>(p - chunks_.back().bytes.get());
    return present;
}

// A written number whose change changed too much for a code: its text.
std::uint8_t* DayBook::encodeWide(const Board& board, std::size_t i, std::uint64_t code, std::uint8_t* p)
{
    if (code < (std::uint64_t{1} << 62)) return putVarint(p, code << 2 | numberTag);
    const std::string& text = board.text(Board::key(i));
    p = putText(p, text, std::uint64_t{text.size()} << 2 | textTag);
    last_->keepText(i, text);
    notNumbers_[i / 64] |= std::uint64_t{1} << (i % 64);
    return p;
}

// A text the game did not write from a number: the profit, a copied or typed text, which may
// still be a whole-number text as the game writes one ("0" of an emptied slot), or a text of its own.
std::uint8_t* DayBook::encodeUnwritten(const Board& board, const DayFacts& day, std::size_t i, std::uint8_t* p)
{
    Decoder& state = *last_;
    const BoardKey key = Board::key(i);
    std::int64_t value = 0;
    const std::uint8_t form = formOfText(board, key, day, value);
    const std::uint64_t step = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(state.numbers[i].value);
    const std::uint64_t code = zigzag(step - static_cast<std::uint64_t>(state.numbers[i].step));
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (form != textForm && code < (std::uint64_t{1} << 62)) {
        // The tags of the two number forms are their forms.
        p = putSmallVarint(p, code << 2 | form);
        state.keepNumber(i, form, value, static_cast<std::int64_t>(step));
        if (form != numberForm) notNumbers_[i / 64] |= bit;
        return p;
    }
    const std::string& text = board.text(key);
    p = putText(p, text, std::uint64_t{text.size()} << 2 | textTag);
    state.keepText(i, text);
    notNumbers_[i / 64] |= bit;
    return p;
}

// The totals and the profit of a booked day: the accounts wrote each total as the sum of the
// members just kept and the profit as what they leave, so the state takes them as written.
void DayBook::setTotals(const Board& board, const DayFacts& day)
{
    Decoder& state = *last_;
    constexpr std::size_t sums = derivedTotals.size() - 1;  // the profit comes last
    std::array<const std::int64_t*, sums> written{};
    for (std::size_t t = 0; t < sums; ++t) written[t] = board.writtenTicks(Board::key(derivedTotals[t]));
    if (std::ranges::find(written, nullptr) == written.end()) {
        for (std::size_t t = 0; t < sums; ++t) {
            const std::size_t i = derivedTotals[t];
            state.keepNumber(i, numberForm, *written[t], state.numbers[i].step);
        }
        const std::size_t profit = derivedTotals[sums];
        state.keepNumber(profit, profitForm, day.profit.ticks(), state.numbers[profit].step);
    } else {
        state.deriveTotals();
    }
    for (std::size_t w = 0; w < notNumbers_.size(); ++w)
        notNumbers_[w] = (notNumbers_[w] & ~derivedTotalBits[w]) | profitBits[w];
}

// The shops' counts every day, a byte each as a rule; the nodes' only where not 0 (`present`
// says which, in the order of their columns).
std::uint8_t* DayBook::encodeCounts(const DayFacts& day, std::uint8_t* p, std::uint8_t& flags, std::uint64_t& present)
{
    const std::array<std::int32_t, shopCountColumns> shopCounts = shopCountsOf(day);
    if (const auto bytes = shopCountBytes(shopCounts)) {
        p = std::copy(bytes->begin(), bytes->end(), p);
        flags |= shopBytesFlag;
    } else {
        for (std::int32_t count : shopCounts) p = putVarint(p, zigzag(static_cast<std::uint64_t>(std::int64_t{count})));
    }

    const NodeCounts nodes(day);
    present = nodes.nonZero();
    p = putPresent(p, present);
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const std::int32_t count = nodes[static_cast<std::size_t>(std::countr_zero(bits))];
        p = putSmallVarint(p, zigzag(static_cast<std::uint64_t>(std::int64_t{count})));
    }

    if (std::any_of(day.fornitore.begin(), day.fornitore.end(), [](char c) { return c != 0; })) {
        unsigned supplierBits = 0;
        for (std::size_t k = 0; k < 4; ++k) supplierBits |= unsigned{supplierCode(day.fornitore[k])} << (2 * k);
        *p++ = static_cast<std::uint8_t>(supplierBits);
        flags |= supplierFlag;
    }
    return p;
}

// A text needs room of its own: the day moves to where it has room for it and the rest of the day.
std::uint8_t* DayBook::putText(std::uint8_t* p, std::string_view text, std::uint64_t code)
{
    if (static_cast<std::size_t>(dayEnd_ - p) < text.size() + longestVarint + dayRoom)
        p = makeRoom(p, text.size() + longestVarint);
    p = putVarint(p, code);
    return std::copy(text.begin(), text.end(), p);
}

void DayBook::addToTotals(const DayFacts& day, bool stopped, std::uint64_t present)
{
    ++days_;
    if (stopped) ++stoppedDays_;
    for (std::size_t k = 0; k < 4; ++k) {
        sold_[k] += day.venduti[k];
        lost_[k] += day.persi[k];
    }
    const bool stocksAreNumbers = ((notNumbers_[0] & stockBits[0]) | (notNumbers_[1] & stockBits[1])) == 0;
    for (std::size_t n = 0; n < stocks.size(); ++n)
        if (stocksAreNumbers || last_->forms[stocks[n]] == numberForm)
            stockTicks_[n] += last_->numbers[stocks[n]].value;
    if (present & persiInViaggioBits)
        for (std::size_t n = 0; n < 6; ++n) lostOnRoad_[n] += day.persiInViaggio[n];
    if (!(present & ordinatiBits)) return;  // most days dispatch nothing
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
        t.stockDays[n] = pieces > INT64_MAX   ? INT64_MAX
                         : pieces < INT64_MIN ? INT64_MIN
                                              : static_cast<std::int64_t>(pieces);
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
    return Money::fromTicks(last_->numbers[i].value);
}

std::string DayBook::lastText(BoardKey key) const
{
    NumberText scratch;
    std::string profit;
    return std::string(last_->textOf(static_cast<std::size_t>(key), scratch, profit));
}

std::size_t DayBook::bytesInMemory() const
{
    std::size_t n =
        scratch_.capacity() + chunks_.capacity() * sizeof(chunks_[0]) + snapshots_.capacity() * sizeof(Snapshot);
    for (const Chunk& chunk : chunks_) n += chunk.capacity;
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
        while (offset == book.chunks_[chunk].size) {
            ++chunk;
            offset = 0;
        }
        const std::uint8_t* begin = book.chunks_[chunk].bytes.get();
        const std::uint8_t* p = begin + offset;
        decoder.apply(p);
        offset = static_cast<std::size_t>(p - begin);
    }
};

DayBook::Reader::Reader(const DayBook& book, std::size_t from)
    : book_(&book), next_(std::min(from, book.kept_)), state_(std::make_shared<State>())
{
    if (book.kept_ == 0) return;  // the first day will start from the empty state
    // The snapshot at or before the first row to read (the last one, at the end of the book).
    const std::size_t s = std::min(next_ / snapshotEvery, book.snapshots_.size() - 1);
    const Snapshot& snapshot = book.snapshots_[s];
    snapshot.restore(state_->decoder);
    state_->chunk = snapshot.chunk;
    state_->offset = snapshot.offset;
    for (std::size_t day = s * snapshotEvery; day < next_; ++day) state_->applyNext(book);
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
