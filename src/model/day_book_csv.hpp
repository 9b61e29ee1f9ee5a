// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/day_book.hpp"

namespace velisca {

// The two forms of the day book's table. The game's own: ";" between fields and the game's
// texts as they stand (decimal comma). The international one: "," between fields and a decimal
// point in every field that is a number as the game writes numbers ("12,5" → "12.5",
// ",5" → "0.5"); any other text stays as it is.
enum class CsvForm { game, international };

// Whether a text is a number as the game writes numbers: an optional "-", the digits of the
// whole part without leading zeros (none at all in the profit's ",5"), and an optional comma
// with up to four decimals, the last not 0. The empty text is not one.
bool isGameNumber(std::string_view text);

// One field as the file holds it. A text a spreadsheet would take as a formula (it begins with
// "=", "+", "-", "@", a tab or a carriage return and is no number as the game writes numbers)
// gets a leading apostrophe; a field holding the separator, a quote or a line end is quoted
// by RFC 4180 (inner quotes doubled).
std::string csvField(std::string_view text, CsvForm form);

// Writes the day book as a table, one row at a time: UTF-8, a header row with the column names,
// then one row a day, each line ended by CR LF. Rows from a live day (the stream of a run) and
// rows rebuilt from a book are written alike, so both give the same bytes for the same day.
class DayBookCsv {
public:
    DayBookCsv(std::ostream& out, CsvForm form) : out_(out), form_(form) {}

    void writeHeader();
    void writeRow(const RecordedDay& day);
    void writeRow(const DayRow& row);

    std::ostream& stream() { return out_; }

private:
    template <typename BoardText>
    void writeLine(BoardText&& boardText, const DayFacts& day, std::string_view messaggio);
    std::ostream& out_;
    CsvForm form_;
    std::string line_;
};

// The book's stream into a table: every day recorded becomes a row at once; nothing is kept.
class DayBookCsvStream final : public DayStream {
public:
    DayBookCsvStream(std::ostream& out, CsvForm form) : csv_(out, form) { csv_.writeHeader(); }
    void dayRecorded(const RecordedDay& day) override { csv_.writeRow(day); }

private:
    DayBookCsv csv_;
};

// The whole book, header and every row kept in memory.
void writeDayBook(std::ostream& out, const DayBook& book, CsvForm form);

}  // namespace velisca
