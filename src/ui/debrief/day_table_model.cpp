// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/day_table_model.hpp"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <algorithm>

#include "ui/debrief/book_stretches.hpp"
#include "ui/debrief/day_columns.hpp"
#include "ui/debrief/day_figures.hpp"
#include "ui/debrief/day_headings.hpp"

namespace velisca::ui {

namespace {

// Presents a day book as a table without holding all its days: rows are read in blocks and the
// latest blocks used stay in a cache. A view row goes through bookRow() to its place in the book,
// and rowAt() then finds the day. While a column is sorted, order_ lists the book's places in view
// order and keys_ holds one key per place, so both must grow together with rows_. The book may
// grow between calls; follow() is what tells the views, and until then the new days are not shown.
constexpr std::size_t blockRows = 64;
// At most 24 blocks of 64 rows, 1,536 days, are kept at once.
constexpr std::size_t cachedBlocks = 24;
// Beyond this many new days at once, the sorted order is made again rather than added to.
constexpr std::size_t insertedOneByOne = 256;

QString textOf(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// Also used to start the same book again. The sort column outlives the change, so a sorted table
// stays sorted on the new days; rows_ must be set before sortAll(), which reads that many.
void DayTableModel::showBook(const DayBook* book)
{
    beginResetModel();
    book_ = book;
    restart();
    rows_ = book_ ? book_->size() : 0;
    daysSeen_ = book_ ? book_->daysRecorded() : 0;
    if (sortColumn_ >= 0) sortAll();
    endResetModel();
}

// Sends no signal of its own, so it must run inside a model reset.
void DayTableModel::restart()
{
    cache_.clear();
    order_.clear();
    keys_.clear();
    rows_ = 0;
    daysSeen_ = 0;
}

void DayTableModel::follow()
{
    if (!book_) return;
    // Fewer rows or fewer recorded days than last seen mean that the book began again, so cached
    // rows and keys no longer hold.
    if (book_->size() < rows_ || book_->daysRecorded() < daysSeen_) {
        showBook(book_);
        return;
    }
    const std::size_t size = book_->size();
    daysSeen_ = book_->daysRecorded();
    if (size == rows_) return;
    // The last block read may have been short of rows that now exist.
    cache_.remove_if([this](const Block& b) { return b.rows.size() < blockRows; });

    if (sortColumn_ < 0) {
        // Qt takes the last row inclusive: going from 10 to 12 days announces rows 10 to 11. rows_
        // changes between the two calls, where the views expect the count to change.
        beginInsertRows({}, int(rows_), int(size - 1));
        rows_ = size;
        endInsertRows();
        return;
    }
    // Each single insertion shifts part of order_ and signals the views: 256 new days still go in
    // one by one, 257 are sorted afresh in one reset.
    if (size - rows_ > insertedOneByOne) {
        beginResetModel();
        rows_ = size;
        sortAll();
        endResetModel();
        return;
    }
    for (std::size_t b = rows_; b < size; ++b) {
        // The key goes in first because before() looks it up by place; keys_ has exactly b entries
        // here, so the new one lands at b.
        keys_.push_back(keyOf(rowAt(b)));
        const auto at = std::upper_bound(order_.begin(), order_.end(), std::uint32_t(b),
                                         [this](std::uint32_t x, std::uint32_t y) { return before(x, y); });
        const int row = int(at - order_.begin());
        beginInsertRows({}, row, row);
        order_.insert(at, std::uint32_t(b));
        // Raised day by day, so that rowCount() agrees with each signal and no view asks for a day
        // not yet in order_.
        rows_ = b + 1;
        endInsertRows();
    }
}

// A cell has no children: under a valid parent the count is 0, as Qt asks of a table.
int DayTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_); }

int DayTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(dayBookColumnCount);
}

// The row must be below rows_, which callers check.
std::size_t DayTableModel::bookRow(int row) const
{
    return sortColumn_ >= 0 ? order_[std::size_t(row)] : std::size_t(row);
}

// Blocks start at multiples of 64: place 130 is entry 2 of the block starting at 128. The
// reference points into the cache, so it must not be kept across later calls, which may drop its
// block.
const DayRow& DayTableModel::rowAt(std::size_t bookIndex) const
{
    const std::size_t first = bookIndex - bookIndex % blockRows;
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        // A block that is too short for the wanted row is passed over, and the block is read again
        // from the book.
        if (it->first != first || bookIndex - first >= it->rows.size()) continue;
        // The block in use moves to the front, so the back holds the one unused longest. splice()
        // relinks it without copying its rows.
        if (it != cache_.begin()) cache_.splice(cache_.begin(), cache_, it);
        return cache_.front().rows[bookIndex - first];
    }
    Block block{first, {}};
    // The book's last block may hold fewer than 64 rows.
    const std::size_t last = std::min(first + blockRows, book_->size());
    block.rows.resize(last - first);
    DayBook::Reader reader = book_->reader(first);
    for (DayRow& row : block.rows) reader.next(row);
    cache_.push_front(std::move(block));
    if (cache_.size() > cachedBlocks) cache_.pop_back();
    return cache_.front().rows[bookIndex - first];
}

QVariant DayTableModel::data(const QModelIndex& index, int role) const
{
    // Checked against rows_ and not the book's size, which may already be ahead of what the views
    // were told.
    if (!book_ || !index.isValid() || std::size_t(index.row()) >= rows_) return {};
    const DayRow& row = rowAt(bookRow(index.row()));
    const std::size_t column = std::size_t(index.column());
    const bool stopped = !row.messaggio.empty();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return textOf(dayCell(row, column));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(figureOf(dayCell(row, column)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (stopped) return QBrush(QColor(0xFF, 0xD9, 0xD9));
        return {};
    case Qt::ToolTipRole:
        if (stopped) return QStringLiteral("Giornata interrotta: %1").arg(textOf(row.messaggio));
        return {};
    case Qt::DecorationRole:
        // The icon marks the row once, in its first column; the red background covers the whole
        // row.
        if (stopped && column == 0) return QIcon::fromTheme(QStringLiteral("dialog-error"));
        return {};
    default: return {};
    }
}

// Gives, for instance, "Merce in viaggio - Negozio 1 (inv_N1)": the tooltip of a heading and the
// first line of a copied table.
QString DayTableModel::columnHeading(int column)
{
    if (column < 0 || std::size_t(column) >= dayBookColumnCount) return {};
    return QStringLiteral("%1 (%2)").arg(dayHeading(std::size_t(column)).line(), dayColumnName(std::size_t(column)));
}

QVariant DayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || std::size_t(section) >= dayBookColumnCount) return {};
        switch (role) {
        case Qt::DisplayRole: return dayHeading(std::size_t(section)).twoLines();
        case Qt::ToolTipRole: return columnHeading(section);
        case Qt::AccessibleTextRole: return dayHeading(std::size_t(section)).line();
        default: return QAbstractTableModel::headerData(section, orientation, role);
        }
    }
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || std::size_t(section) >= rows_) return {};
    // The day's place in the book counted from 1, so under a sort the number moves with its day.
    return QString::number(bookRow(section) + 1);
}

// A text such as "1234,5" sorts as the number 1234.5, while "####" keeps its text. It needs a
// sorted column, as sortColumn_ is used as an index.
DayTableModel::Key DayTableModel::keyOf(const DayRow& row) const
{
    std::string text = dayCell(row, std::size_t(sortColumn_));
    if (const std::optional<double> value = figureOf(text)) return {true, *value, {}};
    return {false, 0, std::move(text)};
}

// Figures before words, figures by value, words by text; equal keys in the order of the days.
bool DayTableModel::before(std::size_t a, std::size_t b) const
{
    const Key& x = keys_[a];
    const Key& y = keys_[b];
    const auto ascending = [&]() -> int {
        if (x.figure != y.figure) return x.figure ? -1 : 1;
        if (x.figure) return x.value < y.value ? -1 : x.value > y.value ? 1 : 0;
        return x.text.compare(y.text);
    }();
    // Descending turns the whole comparison round, so words then come before figures. Ties are
    // left out of the turn and keep the order of the days both ways; two different days never
    // compare equal.
    const int ordered = sortOrder_ == Qt::AscendingOrder ? ascending : -ascending;
    return ordered != 0 ? ordered < 0 : a < b;
}

// The column is read in stretches at once on a long book.
void DayTableModel::sortAll()
{
    // Sized before the reading, so each stretch writes its own entries and the vector does not
    // move. Each has its own reader and row and leaves the shared cache_ alone.
    keys_.assign(rows_, Key{});
    const auto readKeys = [this](std::size_t from, std::size_t to) {
        DayBook::Reader reader = book_->reader(from);
        DayRow row;
        for (std::size_t i = from; i < to && reader.next(row); ++i) keys_[i] = keyOf(row);
    };
    readInStretches(0, rows_, readKeys);
    order_.resize(keys_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = std::uint32_t(i);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t x, std::uint32_t y) { return before(x, y); });
    rows_ = order_.size();
}

// A negative column goes back to the book's order. Unlike a reset, a layout change keeps the
// views' selection and current cell, provided the persistent indexes are moved to their days' new
// rows.
void DayTableModel::sort(int column, Qt::SortOrder order)
{
    if (!book_ || column >= int(dayBookColumnCount)) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> bookRows;
    // Translated to places in the book now, while order_ still describes the old view.
    for (const QModelIndex& i : before) bookRows.push_back(bookRow(i.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    if (column < 0) {
        order_.clear();
        keys_.clear();
    } else {
        sortAll();
    }
    std::vector<std::uint32_t> rowOfBook;
    if (column >= 0) {
        // The inverse of order_: with order_ {2, 0, 1}, place 2 is at row 0, place 0 at row 1 and
        // place 1 at row 2.
        rowOfBook.resize(order_.size());
        for (std::size_t r = 0; r < order_.size(); ++r) rowOfBook[order_[r]] = std::uint32_t(r);
    }
    QModelIndexList after;
    for (std::size_t i = 0; i < bookRows.size(); ++i)
        after.append(index(column >= 0 ? int(rowOfBook[bookRows[i]]) : int(bookRows[i]), before[qsizetype(i)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Writes a rectangle of the rows and columns touched by the selection, under a line of headings.
// Cells at row 0, column 1 and at row 2, column 3 give two lines of two fields, each with the
// unselected one empty, so the values stay under their headings.
QString DayTableModel::asTabSeparatedText(const QModelIndexList& cells) const
{
    if (cells.isEmpty()) return {};
    std::vector<int> rows;
    std::vector<int> columns;
    for (const QModelIndex& cell : cells) {
        rows.push_back(cell.row());
        columns.push_back(cell.column());
    }
    const auto unique = [](std::vector<int>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(rows);
    unique(columns);
    // A field never breaks the table: tabs and line ends inside a text become spaces.
    const auto field = [](QString text) {
        for (QChar& c : text)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
        return text;
    };
    QStringList lines;
    QStringList header;
    for (int c : columns) header << columnHeading(c);
    lines << header.join(QLatin1Char('\t'));
    // Sorted pairs let each cell of the rectangle be looked up by binary search rather than by a
    // walk through the selection.
    std::vector<std::pair<int, int>> selected;
    for (const QModelIndex& cell : cells) selected.emplace_back(cell.row(), cell.column());
    std::sort(selected.begin(), selected.end());
    for (int r : rows) {
        QStringList line;
        for (int c : columns) {
            const bool chosen = std::binary_search(selected.begin(), selected.end(), std::pair(r, c));
            line << (chosen ? field(data(index(r, c), Qt::DisplayRole).toString()) : QString());
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace velisca::ui
