// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.hpp"
#include "model/day_facts.hpp"

namespace velisca {

// The day book of a run: one row for every day step that advanced the clock, from the
// confirmation that started the run. A row holds every board value as its text stood at the
// end of the day, the day's own columns (DayFacts) and the message that stopped the day, if
// one did. The book only observes: recording reads no value through a reading, so it can
// neither raise nor change what the day step reads.
//
// Columns, in the order of the book's table (the CSV file):
//   1. the 70 board values under their own names, in board order: giorno, Ven_F, Pos_Ma, Pos_Mb,
//      Pos_N1..Pos_N4, inv_X, gg_X, ordine_X, Ord_X, Mant_X (X in the order Ma, Mb, N1..N4),
//      mag_N1..4, Ven_N1..4, Ric_N1..4, Acq_N1..4, Ven_TN, Ric_TN, Acq_TN, Ord_TN, Mant_TN,
//      Profitto, Qm_Ma, Qm_Mb, Qm_N1_Ma..Qm_N4_Ma, Qm_N1_Mb..Qm_N4_Mb;
//   2. venduti_N1..4, persi_N1..4 (pieces sold, demand lost, per shop);
//   3. ordinati_X, spediti_X (X in the order Ma, Mb, N1..N4);
//   4. fornitore_N1..4 ("A", "B", or empty when no warehouse shipped to the shop);
//   5. arrivati_X, persi_in_viaggio_X (X in the order Ma, Mb, N1..N4);
//   6. messaggio.
//
// Memory: numbers are kept as numbers. Each day stores only the values whose text changed that
// day, as the difference from the day before, and a text only where it is not the text of a
// number as the game writes numbers; every 256th day a snapshot of the whole state makes any
// row quick to rebuild; the totals and the profit of a booked day are rebuilt from their members.
// About 77 bytes a day with the default scenario, 98 with "variabili" (see the benchmarks).
//
// Limit: the book keeps its first `limit` days (1,000,000 unless a test says otherwise) in
// memory. Beyond it, a day is still counted, streamed (DayStream), summed into totals() and
// remembered as the last day, but no longer kept as a row: the book never grows further.
class DayBook;

// The nodes of the per-node columns, in board order.
inline constexpr std::array<Node, 6> nodesInBoardOrder = {Node::Ma, Node::Mb, Node::N1, Node::N2, Node::N3, Node::N4};

// The names of the book's columns, in the order above.
inline constexpr std::size_t dayBookColumnCount = boardSize + 4 + 4 + 6 + 6 + 4 + 6 + 6 + 1;
std::span<const std::string_view, dayBookColumnCount> dayBookColumns();

// One day materialised: the texts of every board value, the day's columns and the message.
struct DayRow {
    std::array<std::string, boardSize> board;  // in board order, indexed by BoardKey
    DayFacts day;
    std::string messaggio;  // as the error box showed it, full stop included; empty when complete

    const std::string& text(BoardKey key) const { return board[static_cast<std::size_t>(key)]; }
};

// One day at the moment it is recorded: the live board and the day's columns.
struct RecordedDay {
    const Board& board;
    const DayFacts& day;
    std::string_view messaggio;
};

// Told of every day a book records, kept in memory or not (the CSV file of velisca-cli).
class DayStream {
public:
    virtual ~DayStream() = default;
    virtual void dayRecorded(const RecordedDay& day) = 0;
};

// Sums over every day recorded, beyond the memory limit too: what the summary is made of.
struct RunTotals {
    std::int64_t days = 0;
    std::int64_t stoppedDays = 0;          // days that an error stopped
    std::array<std::int64_t, 4> demand{};  // shops 1 to 4: venduti + persi
    std::array<std::int64_t, 4> sold{};
    std::array<std::int64_t, 4> lost{};
    std::array<std::int64_t, 6> stockDays{};   // Pos_X at the end of each day, indexed by Node
    std::array<std::int64_t, 6> lostOnRoad{};  // indexed by Node
    // Orders dispatched and pieces ordered, per supply link in the order of the hints:
    // Ma, Mb, N1_Ma..N4_Ma, N1_Mb..N4_Mb.
    std::array<std::int64_t, 10> orders{};
    std::array<std::int64_t, 10> orderedPieces{};
};

// The supply links in the order of the hints, with the hint of each.
struct SupplyLink {
    std::string_view name;  // "Ma", "Mb", "N1_Ma", ...
    Node to;
    char from;  // 0 for the factory, 'A' or 'B'
    BoardKey Qm;
};
extern const std::array<SupplyLink, 10> supplyLinks;

class DayBook {
public:
    static constexpr std::size_t defaultLimit = 1'000'000;
    static constexpr std::size_t snapshotEvery = 256;

    explicit DayBook(std::size_t limit = defaultLimit);
    ~DayBook();
    DayBook(DayBook&&) noexcept;
    DayBook& operator=(DayBook&&) noexcept;

    // A new run (the confirmation): no rows, no totals, recording on. The stream stays.
    void startRun();
    // No further day is recorded until the next startRun() (New game empties the book first).
    void stopRecording() { recording_ = false; }
    bool recording() const { return recording_; }

    // Called by the day step at the end of a day whose clock moved.
    void record(const Board& board, const DayFacts& day, std::string_view messaggio);

    // Rows kept in memory (at most limit()), and every day recorded in the run.
    std::size_t size() const { return kept_; }
    bool empty() const { return days_ == 0; }
    std::int64_t daysRecorded() const { return days_; }
    std::size_t limit() const { return limit_; }
    bool full() const { return kept_ == limit_; }

    // Random access: the row rebuilt from the nearest snapshot (at most snapshotEvery days);
    // an empty row past the rows kept.
    DayRow row(std::size_t i) const;
    // The last day recorded, kept or not; an empty row before the first day.
    DayRow lastRow() const;

    // A board value of the last day as a number, when its text is a number as the game writes
    // numbers (the profit's "#.##" too); nothing for any other text or before the first day.
    std::optional<Money> lastNumber(BoardKey key) const;
    std::string lastText(BoardKey key) const;

    // Sequential access: each next() rebuilds one more row in place, reusing its texts. A reader
    // follows the book as it grows (next() is false until another day is kept); after startRun()
    // take a new one.
    class Reader {
    public:
        bool next(DayRow& row);
        std::size_t position() const { return next_; }

    private:
        friend class DayBook;
        Reader(const DayBook& book, std::size_t from);
        const DayBook* book_;
        std::size_t next_;
        struct State;
        std::shared_ptr<State> state_;
    };
    Reader reader(std::size_t from = 0) const;

    RunTotals totals() const;

    // What the rows take in memory, snapshots included.
    std::size_t bytesInMemory() const;

    // The stream told of every day recorded from now on; nullptr for none. Not owned.
    void setStream(DayStream* stream) { stream_ = stream; }

    struct Decoder;  // the state of one day, rebuilt from the bytes

private:
    struct Snapshot;
    // The kept bytes, in chunks that never grow beyond what they were given.
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };
    using ValueBits = Board::ChangeBits;  // one bit a value, as the board gives its changes

    std::uint64_t encodeDay(const Board& board, const DayFacts& day, std::string_view messaggio, bool keep);
    std::uint8_t* encodeValues(const Board& board, const DayFacts& day, std::size_t word, std::uint64_t bits,
                               std::uint8_t* p);
    std::uint8_t* encodeUnwritten(const Board& board, const DayFacts& day, std::size_t i, std::uint8_t* p);
    std::uint8_t* encodeWide(const Board& board, std::size_t i, std::uint64_t code, std::uint8_t* p);
    std::uint8_t* encodeCounts(const DayFacts& day, std::uint8_t* p, std::uint8_t& flags, std::uint64_t& present);
    std::uint8_t* putText(std::uint8_t* p, std::string_view text, std::uint64_t code);
    std::uint8_t* beginDay(bool keep);
    std::uint8_t* makeRoom(std::uint8_t* p, std::size_t extra);
    void setTotals(const Board& board, const DayFacts& day);
    void addToTotals(const DayFacts& day, bool stopped, std::uint64_t present);

    std::size_t limit_;
    bool recording_ = false;
    std::int64_t days_ = 0;
    std::size_t kept_ = 0;
    static constexpr std::size_t chunkBytes = 64 * 1024;

    std::vector<Chunk> chunks_;
    std::vector<std::uint8_t> scratch_;  // a day beyond the limit, encoded only to follow the state
    // The day being encoded: where it begins, where its room ends, and whether it lies in the
    // last chunk (kept) or in the scratch buffer.
    std::uint8_t* dayBegin_ = nullptr;
    std::uint8_t* dayEnd_ = nullptr;
    bool dayKept_ = false;
    std::vector<Snapshot> snapshots_;
    std::unique_ptr<Decoder> last_;  // the state of the last day recorded
    ValueBits notNumbers_{};         // the values the last state holds as a text or the profit
    std::uint64_t stampSeen_ = 0;
    // The sums of totals(), counted as cheaply as a day allows.
    std::int64_t stoppedDays_ = 0;
    std::array<std::int64_t, 4> sold_{}, lost_{};
    std::array<__int128, 6> stockTicks_{};  // indexed by Node
    std::array<std::int64_t, 6> lostOnRoad_{};
    std::array<std::int64_t, 10> orders_{}, orderedPieces_{};
    DayStream* stream_ = nullptr;
};

}  // namespace velisca
