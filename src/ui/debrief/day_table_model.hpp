// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/day_book.hpp"

namespace velisca::ui {

// The day book as a table: one row a day, one column per column of the book, headed in words
// on two lines with the value's name in the tooltip, its cells read from the
// book when shown (a small cache of recently read rows; nothing copied). Sorting by a column
// reads that column once and orders the rows by it, figures by their value; days recorded later
// take their place in that order. Rows of days that an error stopped are marked with the message.
class DayTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DayTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The book shown, or none; the table starts again from it.
    void showBook(const DayBook* book);
    const DayBook* book() const { return book_; }
    // Takes in the days the book recorded since the last call; a new run starts the table again.
    void follow();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // The place in the book of a row of the table.
    std::size_t bookRow(int row) const;
    // A column's heading in words with the name of its value: "Merce in viaggio - Negozio 1 (inv_N1)".
    static QString columnHeading(int column);
    // The cells of a selection as tab-separated text: the columns' headings, then one line per row,
    // rows and columns in the order of the table.
    QString asTabSeparatedText(const QModelIndexList& cells) const;

private:
    struct Block {
        std::size_t first;
        std::vector<DayRow> rows;
    };
    struct Key {
        bool figure = false;
        double value = 0;
        std::string text;
    };
    const DayRow& rowAt(std::size_t bookIndex) const;
    Key keyOf(const DayRow& row) const;
    bool before(std::size_t a, std::size_t b) const;
    void sortAll();
    void restart();

    const DayBook* book_ = nullptr;
    std::size_t rows_ = 0;
    std::int64_t daysSeen_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<std::uint32_t> order_;  // table row → book row, while sorted
    std::vector<Key> keys_;             // per book row, while sorted
    mutable std::list<Block> cache_;    // most recently used first
};

}  // namespace velisca::ui
