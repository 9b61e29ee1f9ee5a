// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/day_book_csv.hpp"

#include "model/text_forms.hpp"

namespace velisca {

namespace {

// Writes day book rows as CSV lines in one of two forms: the game form separates cells with
// semicolons and keeps decimal commas, the international form uses commas and decimal points. Both
// writeRow overloads feed writeLine, which asks a callable for the board texts and builds the line
// in a buffer reused from row to row. Plain texts are copied straight in; the others go through
// appendField, which also serves the header and csvField.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char separatorOf(CsvForm form) { return form == CsvForm::game ? ';' : ','; }

// A spreadsheet takes a cell that begins with one of these as a formula.
bool startsLikeAFormula(std::string_view text)
{
    if (text.empty()) return false;
    const char c = text.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool needsQuotes(std::string_view text, char separator)
{
    for (char c : text)
        if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
    return false;
}

// The international form of a number as the game writes it: a decimal point, and a 0 before a
// point that would otherwise begin the number (the profit's ",5").
void appendInternationalNumber(std::string& out, std::string_view text)
{
    // Relies on isGameNumber having accepted the text, so a digit or a comma is sure to follow the
    // sign. "-,5" becomes "-0.5".
    std::size_t i = 0;
    if (text[i] == '-') out += text[i++];
    if (text[i] == ',') out += '0';
    for (; i < text.size(); ++i) out += text[i] == ',' ? '.' : text[i];
}

void appendField(std::string& out, std::string_view text, CsvForm form)
{
    const bool number = isGameNumber(text);
    // Numbers skip both the guard and the quotes: "-3" must not gain an apostrophe and turn into
    // text, and a decimal comma cannot clash with the separator, which is ';' in the game form,
    // while the international form turns the comma into a point.
    if (number) {
        if (form == CsvForm::international)
            appendInternationalNumber(out, text);
        else
            out += text;
        return;
    }
    const char separator = separatorOf(form);
    const bool guard = startsLikeAFormula(text);
    if (!needsQuotes(text, separator)) {
        if (guard) out += '\'';
        out += text;
        return;
    }
    out += '"';
    // The apostrophe goes inside the quotes, so that it is the first character of the cell's
    // content.
    if (guard) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// Accepts an optional minus, whole digits without a leading zero, and a fraction of one to four
// digits that does not end in 0. The whole part may be missing only before a fraction: ",5" and
// "0,5" pass, while "", "-", "007", "5," and "1,50" do not.
bool isGameNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t wholeDigits = i - wholeStart;
    if (wholeDigits > 1 && text[wholeStart] == '0') return false;  // no leading zeros
    if (i == text.size()) return wholeDigits > 0;
    if (text[i] != ',') return false;
    const std::size_t fractionStart = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t fractionDigits = i - fractionStart;
    return i == text.size() && fractionDigits >= 1 && fractionDigits <= 4 && text.back() != '0';
}

std::string csvField(std::string_view text, CsvForm form)
{
    std::string out;
    appendField(out, text, form);
    return out;
}

void DayBookCsv::writeHeader()
{
    line_.clear();
    bool first = true;
    for (std::string_view name : dayBookColumns()) {
        if (!first) line_ += separatorOf(form_);
        first = false;
        appendField(line_, name, form_);
    }
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

namespace {

// One line built in place: each piece first makes sure of its room, then is copied in.
class Line {
public:
    explicit Line(std::string& buffer) : buffer_(buffer) {}

    char* room(std::size_t n)
    {
        // Growing may move the buffer, so a pointer from an earlier call must not be used after
        // this. Doubling keeps growth rare: with 100 characters used and 30 wanted, a full buffer
        // becomes 260 long.
        if (buffer_.size() < used_ + n) buffer_.resize(2 * (used_ + n));
        return buffer_.data() + used_;
    }
    void advance(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void put(char c)
    {
        char* p = room(1);
        *p = c;
        advance(p + 1);
    }
    std::string_view view() const { return {buffer_.data(), used_}; }

    // A field is copied as it is unless the form has to treat one of its characters or its
    // beginning; then it takes the long way.
    void field(std::string_view text, CsvForm form)
    {
        // Quotes, the apostrophe and a leading 0 take at most this much more than the text.
        char* const start = room(2 * text.size() + 4);
        if (!startsLikeAFormula(text)) {
            const char separator = separatorOf(form);
            char* p = start;
            std::size_t i = 0;
            for (; i < text.size(); ++i) {
                const char c = text[i];
                if (c == separator || c == '"' || c == '\n' || c == '\r') break;
                *p++ = c;
            }
            // After a break used_ has not moved, so the long way overwrites the partial copy from
            // start. An international "12,5" stops at its comma and comes back as 12.5.
            if (i == text.size()) return advance(p);
        }
        scratch_.clear();
        appendField(scratch_, text, form);
        advance(std::copy(scratch_.begin(), scratch_.end(), start));
    }
    void number(std::int32_t value)
    {
        if (value == 0) return put('0');
        const NumberText text = wholeText(value);
        advance(std::copy(text.view().begin(), text.view().end(), room(text.view().size())));
    }

private:
    std::string& buffer_;
    std::size_t used_ = 0;
    std::string scratch_;
};

}  // namespace

template <typename BoardText>
void DayBookCsv::writeLine(BoardText&& boardText, const DayFacts& day, std::string_view messaggio)
{
    const char separator = separatorOf(form_);
    Line line(line_);
    for (std::size_t i = 0; i < boardSize; ++i) {
        if (i != 0) line.put(separator);
        line.field(boardText(i), form_);
    }
    const auto numbers = [&](const auto& values, auto&& order) {
        for (auto index : order) {
            line.put(separator);
            line.number(values[static_cast<std::size_t>(index)]);
        }
    };
    constexpr std::array<std::size_t, 4> shopsInOrder = {0, 1, 2, 3};
    // From here on the calls must keep the order of dayColumnNames(): nothing else ties a value to
    // its heading.
    numbers(day.venduti, shopsInOrder);
    numbers(day.persi, shopsInOrder);
    numbers(day.ordinati, nodesInBoardOrder);
    numbers(day.spediti, nodesInBoardOrder);
    for (char supplier : day.fornitore) {
        line.put(separator);
        // A shop without a supplier still gets its separator, so the cell stays empty and later
        // columns do not shift.
        if (supplier != 0) line.put(supplier);
    }
    numbers(day.arrivati, nodesInBoardOrder);
    numbers(day.persiInViaggio, nodesInBoardOrder);
    line.put(separator);
    line.field(messaggio, form_);
    line.put('\r');
    line.put('\n');
    out_.write(line.view().data(), static_cast<std::streamsize>(line.view().size()));
}

void DayBookCsv::writeRow(const RecordedDay& day)
{
    writeLine([&](std::size_t i) -> std::string_view { return day.board.text(Board::key(i)); }, day.day, day.messaggio);
}

void DayBookCsv::writeRow(const DayRow& row)
{
    writeLine([&](std::size_t i) -> std::string_view { return row.board[i]; }, row.day, row.messaggio);
}

void writeDayBook(std::ostream& out, const DayBook& book, CsvForm form)
{
    DayBookCsv csv(out, form);
    csv.writeHeader();
    // Only the days kept in memory come out here, each rebuilt in the same row; an empty book
    // gives the header alone.
    DayBook::Reader reader = book.reader();
    DayRow row;
    while (reader.next(row)) csv.writeRow(row);
}

}  // namespace velisca
