#include "model/day_book.hpp"

#include <algorithm>
#include <utility>

#include "model/readings.hpp"
#include "model/text_forms.hpp"

namespace velisca {

namespace {

// How a value's text is kept: as a number written the way the game writes numbers (whole or
// money text), as the profit's "#.##" of an amount, or as the text itself.
enum Form : std::uint8_t { numberForm = 0, profitForm = 1, textForm = 2 };

// Tags in the low two bits of each value's code.
enum Tag : std::uint8_t { ticksDelta = 0, unitsDelta = 1, profitDelta = 2, textTag = 3 };

constexpr std::size_t maskBytes = (boardSize + 7) / 8;
constexpr std::size_t countColumns = 32;  // venduti, persi, ordinati, spediti, arrivati, persi in viaggio

void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::uint64_t getVarint(const std::uint8_t*& p)
{
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *p++;
        v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return v;
    }
}

std::uint64_t zigzag(std::uint64_t twosComplement)
{
    return (twosComplement << 1) ^ (0 - (twosComplement >> 63));
}

std::uint64_t unzigzag(std::uint64_t u) { return (u >> 1) ^ (0 - (u & 1)); }

void putText(std::vector<std::uint8_t>& out, std::string_view text)
{
    putVarint(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

std::string_view getText(const std::uint8_t*& p)
{
    const std::size_t size = getVarint(p);
    const std::string_view text(reinterpret_cast<const char*>(p), size);
    p += size;
    return text;
}

// The day's counts in the order of their columns' bits.
template <typename Facts, typename Visit>
void forEachCount(Facts& day, Visit&& visit)
{
    for (auto& v : day.venduti) visit(v);
    for (auto& v : day.persi) visit(v);
    for (auto& v : day.ordinati) visit(v);
    for (auto& v : day.spediti) visit(v);
    for (auto& v : day.arrivati) visit(v);
    for (auto& v : day.persiInViaggio) visit(v);
}

std::uint8_t supplierCode(char c) { return c == 'A' ? 1 : c == 'B' ? 2 : 0; }
char supplierOf(unsigned code) { return code == 1 ? 'A' : code == 2 ? 'B' : 0; }

}  // namespace

// The state of the book at the end of one day: every value as a number or a text.
struct DayBook::Decoder {
    std::array<std::int64_t, boardSize> numbers{};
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
            const auto previous = static_cast<std::uint64_t>(forms[i] == textForm ? 0 : numbers[i]);
            switch (code & 3) {
            case ticksDelta:
                numbers[i] = static_cast<std::int64_t>(previous + unzigzag(payload));
                forms[i] = numberForm;
                break;
            case unitsDelta:
                numbers[i] = static_cast<std::int64_t>(previous + unzigzag(payload) * Money::ticksPerUnit);
                forms[i] = numberForm;
                break;
            case profitDelta:
                numbers[i] = static_cast<std::int64_t>(previous + unzigzag(payload));
                forms[i] = profitForm;
                break;
            default:
                texts[i].assign(reinterpret_cast<const char*>(p), payload);
                p += payload;
                forms[i] = textForm;
                break;
            }
        }
        const std::uint64_t present = getVarint(p);
        std::size_t bit = 0;
        forEachCount(day, [&](std::int32_t& v) {
            v = (present >> bit++) & 1 ? static_cast<std::int32_t>(unzigzag(getVarint(p))) : 0;
        });
        const std::uint8_t supplierBits = (flags & 2) ? *p++ : 0;
        for (std::size_t k = 0; k < 4; ++k) day.fornitore[k] = supplierOf((supplierBits >> (2 * k)) & 3u);
        if (flags & 1)
            messaggio.assign(getText(p));
        else
            messaggio.clear();
    }
};

struct DayBook::Snapshot {
    std::size_t chunk = 0;   // where the snapshot's day begins in the byte stream
    std::size_t offset = 0;
    std::array<std::int64_t, boardSize> numbers{};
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
        std::size_t n = sizeof(*this);
        for (const auto& entry : texts) n += sizeof(entry) + (entry.second.size() > 15 ? entry.second.capacity() : 0);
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
    totals_ = RunTotals();
}

void DayBook::record(const Board& board, const DayFacts& day, std::string_view messaggio)
{
    if (!recording_) return;
    const bool keep = kept_ < limit_;
    encodeDay(board, day, messaggio, keep);
    addToTotals(board, day, !messaggio.empty());
    ++days_;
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

    // Only the values whose text changed since the last day recorded; everything on the first
    // day of a run, or when the board was put back to an earlier state.
    const bool everything = days_ == 0 || board.latestStamp() < stampSeen_;
    std::vector<std::uint8_t>& out = scratch_;
    out.clear();
    const std::size_t start = 0;
    out.push_back(static_cast<std::uint8_t>((messaggio.empty() ? 0 : 1) |
                                            (day.fornitore != std::array<char, 4>{} ? 2 : 0)));
    const std::size_t maskAt = out.size();
    out.resize(out.size() + maskBytes);

    for (std::size_t i = 0; i < boardSize; ++i) {
        const BoardKey key = Board::key(i);
        if (!everything && board.stamp(key) <= stampSeen_) continue;
        out[maskAt + i / 8] = static_cast<std::uint8_t>(out[maskAt + i / 8] | (1u << (i % 8)));

        std::uint8_t form = textForm;
        std::int64_t value = 0;
        if (const auto written = board.writtenNumber(key)) {
            form = numberForm;
            value = written->ticks();
        } else if (key == BoardKey::Profitto && day.profitBooked) {
            form = profitForm;
            value = day.profit.ticks();
        } else if (const auto whole = tryReadWhole(board.text(key)); whole && wholeText(*whole) == board.text(key)) {
            form = numberForm;
            value = Money::whole(*whole).ticks();
        }

        if (form != textForm) {
            const auto previous = static_cast<std::uint64_t>(state.forms[i] == textForm ? 0 : state.numbers[i]);
            const std::uint64_t delta = static_cast<std::uint64_t>(value) - previous;
            const auto signedDelta = static_cast<std::int64_t>(delta);
            std::uint64_t payload = zigzag(delta);
            Tag tag = form == profitForm ? profitDelta : ticksDelta;
            if (form == numberForm && signedDelta % Money::ticksPerUnit == 0) {
                payload = zigzag(static_cast<std::uint64_t>(signedDelta / Money::ticksPerUnit));
                tag = unitsDelta;
            }
            if (payload < (std::uint64_t{1} << 62)) {
                putVarint(out, payload << 2 | tag);
                state.numbers[i] = value;
                state.forms[i] = form;
                continue;
            }
        }
        // A text of its own, or a jump too wide for a code: the text itself.
        const std::string& text = board.text(key);
        putVarint(out, std::uint64_t{text.size()} << 2 | textTag);
        out.insert(out.end(), text.begin(), text.end());
        state.texts[i] = text;
        state.forms[i] = textForm;
    }
    stampSeen_ = board.latestStamp();

    std::uint64_t present = 0;
    std::size_t bit = 0;
    forEachCount(day, [&](const std::int32_t& v) { present |= std::uint64_t{v != 0} << bit++; });
    putVarint(out, present);
    forEachCount(day, [&](const std::int32_t& v) {
        if (v != 0) putVarint(out, zigzag(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))));
    });
    if (out[start] & 2) {
        unsigned supplierBits = 0;
        for (std::size_t k = 0; k < 4; ++k) supplierBits |= unsigned{supplierCode(day.fornitore[k])} << (2 * k);
        out.push_back(static_cast<std::uint8_t>(supplierBits));
    }
    if (!messaggio.empty()) putText(out, messaggio);

    state.day = day;
    state.day.demandDrawn = false;
    state.day.drawn = {};
    state.day.profitBooked = false;
    state.day.profit = Money();
    state.messaggio.assign(messaggio);
    if (keep) keepBytes(out);  // beyond the limit only the state of the last day stays
}

// Each day's bytes lie in one chunk; chunks never grow beyond what they were given, so the book
// holds no more than one chunk it does not use.
void DayBook::keepBytes(const std::vector<std::uint8_t>& day)
{
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < day.size()) {
        chunks_.emplace_back();
        chunks_.back().reserve(std::max(chunkBytes, day.size()));
    }
    chunks_.back().insert(chunks_.back().end(), day.begin(), day.end());
}

void DayBook::addToTotals(const Board&, const DayFacts& day, bool stopped)
{
    RunTotals& t = totals_;
    ++t.days;
    if (stopped) ++t.stoppedDays;
    for (std::size_t k = 0; k < 4; ++k) {
        t.sold[k] += day.venduti[k];
        t.lost[k] += day.persi[k];
        t.demand[k] += std::int64_t{day.venduti[k]} + day.persi[k];
    }
    for (Node n : nodesInDayOrder) {
        const std::size_t i = DayFacts::at(n);
        const auto pos = static_cast<std::size_t>(nodeValues(n).Pos);
        if (last_->forms[pos] == numberForm) t.stockDays[i] += last_->numbers[pos] / Money::ticksPerUnit;
        t.lostOnRoad[i] += day.persiInViaggio[i];
    }
    for (std::size_t l = 0; l < supplyLinks.size(); ++l) {
        const SupplyLink& link = supplyLinks[l];
        const std::size_t i = DayFacts::at(link.to);
        const bool dispatched = link.from == 0 ? day.ordinati[i] > 0 : day.fornitore[i - DayFacts::at(Node::N1)] == link.from;
        if (!dispatched) continue;
        ++t.orders[l];
        t.orderedPieces[l] += day.ordinati[i];
    }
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
