#include "model/day_book.hpp"

#include <algorithm>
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
        for (std::size_t w = 0; w < changes.size(); ++w) changes[w] &= ~derivedTotalBits[w];
    p = encodeValues(board, day, changes, firstTotal, boardSize, p);
    if (totalsDerived) state.deriveTotals();
    stampSeen_ = board.latestStamp();

    // The shops' counts every day, each in a byte as a rule; the nodes' only where not 0, and a
    // column of them is looked at node by node only when it has a count at all.
    const DayCounts counts = countsOf(day);
    for (std::size_t c = 0; c < shopCountColumns; ++c) p = putSmallVarint(p, zigzag(static_cast<std::uint64_t>(std::int64_t{counts[c]})));
    std::uint64_t present = 0;
    const std::array<std::pair<const std::array<std::int32_t, 6>*, std::size_t>, 4> nodeColumns = {
        {{&day.ordinati, 0}, {&day.spediti, 6}, {&day.arrivati, 12}, {&day.persiInViaggio, 18}}};
    for (const auto& [column, first] : nodeColumns) {
        if (*column == std::array<std::int32_t, 6>{}) continue;
        for (std::size_t n = 0; n < 6; ++n) present |= std::uint64_t{(*column)[n] != 0} << (first + n);
    }
    p = putSmallVarint(p, present);
    for (std::uint64_t bits = present; bits != 0; bits &= bits - 1) {
        const std::int64_t v = counts[shopCountColumns + static_cast<std::size_t>(std::countr_zero(bits))];
        p = putVarint(p, zigzag(static_cast<std::uint64_t>(v)));
    }
    unsigned supplierBits = 0;
    if (day.fornitore != std::array<char, 4>{})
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
                // The tags of the two number forms are their forms.
                p = putSmallVarint(p, code << 2 | form);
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

std::string DayBook::lastText(BoardKey key) const
{
    NumberText scratch;
    std::string profit;
    return std::string(last_->textOf(static_cast<std::size_t>(key), scratch, profit));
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
