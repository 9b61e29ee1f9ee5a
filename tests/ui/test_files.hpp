// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sstream>
#include <string>

#include "model/day_book.hpp"
#include "model/day_book_csv.hpp"

namespace velisca::ui::test {

// The bytes of a file a test reads back.
inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A file a test gives the game to open.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A day book as velisca-cli --csv writes it.
inline std::string csvOf(const DayBook& book)
{
    std::ostringstream out;
    writeDayBook(out, book, CsvForm::game);
    return out.str();
}

}  // namespace velisca::ui::test
