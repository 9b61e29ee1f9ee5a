// SPDX-License-Identifier: GPL-3.0-or-later
// The day book's table: which fields are numbers, how texts are quoted and kept from becoming
// formulas, in both forms.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "model/day_book_csv.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Checks the text that the day book's table is made of, first single fields and then the header
// row. The game's form separates fields with semicolons and keeps the decimal comma; the
// international form separates them with commas and writes numbers with a point. Whether a text
// counts as a number decides how it is treated, so isGameNumber has its own test beside the cases
// for csvField.
VELISCA_PRINT_CASES_BY_NAME

struct FieldCase {
    const char* name;
    std::string text;
    std::string game;           // as the game's own form writes it
    std::string international;  // as the international form writes it
};

class CsvFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFields, AreWrittenSoThatNoTextBreaksARowOrBecomesAFormula)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(csvField(c.text, CsvForm::game), c.game);
    EXPECT_EQ(csvField(c.text, CsvForm::international), c.international);
}

// A text that is not a number and begins with =, +, -, @, a tab or a carriage return gets an
// apostrophe in front. Quotes then go around a field that holds the form's separator, a quote or a
// line break, so "=1;2" gets both in the game's form but only the apostrophe in the other. "-5" is
// a number and stays bare. "12,50" is not one, because of its last zero, so the international form
// keeps its comma and quotes it.
INSTANTIATE_TEST_SUITE_P(
    DayBookCsv, CsvFields,
    ::testing::Values(
        FieldCase{"WholeNumber", "120", "120", "120"}, FieldCase{"Negative", "-5", "-5", "-5"},
        FieldCase{"Money", "4,8329", "4,8329", "4.8329"}, FieldCase{"NegativeMoney", "-3,25", "-3,25", "-3.25"},
        FieldCase{"ProfitBelowOne", ",5", ",5", "0.5"}, FieldCase{"NegativeProfitBelowOne", "-,05", "-,05", "-0.05"},
        FieldCase{"Empty", "", "", ""}, FieldCase{"Picker", "A", "A", "A"},
        FieldCase{"TypedWithLeadingZeros", "007", "007", "007"}, FieldCase{"InitialHint", "####", "####", "####"},
        FieldCase{"InitialProfit", "#####,##", "#####,##", "\"#####,##\""},
        FieldCase{"Formula", "=SUM(A1:A9)", "'=SUM(A1:A9)", "'=SUM(A1:A9)"}, FieldCase{"Plus", "+1", "'+1", "'+1"},
        FieldCase{"MinusText", "-x", "'-x", "'-x"}, FieldCase{"At", "@cmd", "'@cmd", "'@cmd"},
        FieldCase{"Tab", "\tx", "'\tx", "'\tx"}, FieldCase{"CarriageReturn", "\rx", "\"'\rx\"", "\"'\rx\""},
        FieldCase{"FormulaWithSeparator", "=1;2", "\"'=1;2\"", "'=1;2"},
        FieldCase{"Semicolon", "a;b", "\"a;b\"", "a;b"}, FieldCase{"Comma", "a,b", "a,b", "\"a,b\""},
        FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        FieldCase{"LineEnd", "two\nlines", "\"two\nlines\"", "\"two\nlines\""},
        FieldCase{"TrailingZeroIsTyped", "12,50", "12,50", "\"12,50\""}, FieldCase{"Point", "12.5", "12.5", "12.5"},
        FieldCase{"Message", "''abc'' is not a valid integer value.", "''abc'' is not a valid integer value.",
                  "''abc'' is not a valid integer value."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayBookCsv, NumbersAsTheGameWritesThem)
{
    // The digit before the comma may be missing, as in ",5", and there are at most four decimals.
    for (const char* number : {"0", "7", "-7", "320", "2,5", "0,21", "4,8329", ",5", "-,5", "467,27"})
        EXPECT_TRUE(isGameNumber(number)) << number;
    // Needless zeros mark a typed text: "007" and "2,50" are refused although they have a value,
    // as is "1.5" for its point.
    for (const char* other : {"", "-", ",", "007", "00", "1,", "2,50", "1,23456", "1.5", " 1", "1 ", "+1", "$1A", "A"})
        EXPECT_FALSE(isGameNumber(other)) << other;
}

TEST(DayBookCsv, TheHeaderNamesEveryColumnInOrder)
{
    std::ostringstream out;
    DayBookCsv csv(out, CsvForm::game);
    csv.writeHeader();
    const std::string header = out.str();
    ASSERT_TRUE(header.ends_with("\r\n"));
    EXPECT_TRUE(header.starts_with("giorno;Ven_F;Pos_Ma;Pos_Mb;Pos_N1;")) << header;
    // The separators at both ends of each piece make the match cover whole column names and fix
    // which columns are neighbours.
    EXPECT_NE(header.find(";Profitto;Qm_Ma;Qm_Mb;Qm_N1_Ma;"), std::string::npos);
    EXPECT_NE(header.find(";Qm_N4_Mb;venduti_N1;"), std::string::npos);
    EXPECT_NE(header.find(";persi_N4;ordinati_Ma;ordinati_Mb;ordinati_N1;"), std::string::npos);
    EXPECT_NE(header.find(";spediti_N4;fornitore_N1;"), std::string::npos);
    EXPECT_TRUE(header.ends_with(";persi_in_viaggio_N4;messaggio\r\n")) << header;
    std::size_t separators = 0;
    for (char c : header) separators += c == ';';
    // A row has one separator fewer than it has columns, so 106 semicolons mean 107 columns.
    EXPECT_EQ(separators + 1, dayBookColumnCount);
    // The count is also written out, so a column added to both the header and the constant still
    // fails here until this number is changed.
    EXPECT_EQ(dayBookColumnCount, 107u);
}

}  // namespace
}  // namespace velisca
