// SPDX-License-Identifier: GPL-3.0-or-later
// Readings and text forms, the profit pattern, and the ranges a reading accepts.
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "model/board.hpp"
#include "model/readings.hpp"
#include "model/text_forms.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::errorOf;

// One text and the number it reads as. PrintTo puts quotes around the text so that leading and
// trailing blanks can be seen in a test listing.
struct WholeCase {
    std::string text;
    std::optional<std::int32_t> value;  // empty: the reading fails
    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }
};

class WholeReading : public ::testing::TestWithParam<WholeCase> {};

// One body serves both outcomes, chosen by whether the row has a value.
TEST_P(WholeReading, GivesTheNumberOrNamesTheText)
{
    const WholeCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(readWhole(c.text), *c.value) << "text '" << c.text << "'";
    } else {
        // The message has two apostrophes on each side of the text, where the money reading has
        // one. If the reading succeeds, errorOf returns "<no error>" and the comparison fails, so
        // a text accepted by mistake is caught too.
        EXPECT_EQ(errorOf([&] { readWhole(c.text); }), "''" + c.text + "'' is not a valid integer value");
    }
}

// Blanks are skipped before the number but not after it: " 12" reads as 12 and "12 " fails. One
// sign may come first, also before a hexadecimal prefix, so "-$10" is -16. A prefix needs at least
// one digit after it. Hexadecimal values keep to the signed range: "$7FFFFFFF" is the largest, and
// "$80000000" fails instead of wrapping round to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Readings, WholeReading,
    ::testing::Values(WholeCase{"12", 12}, WholeCase{" 12", 12}, WholeCase{"   7", 7}, WholeCase{"-5", -5},
                      WholeCase{"+5", 5}, WholeCase{"007", 7}, WholeCase{"0", 0}, WholeCase{" -7", -7},
                      WholeCase{"12 ", std::nullopt}, WholeCase{"12,5", std::nullopt}, WholeCase{"", std::nullopt},
                      WholeCase{" ", std::nullopt}, WholeCase{"abc", std::nullopt}, WholeCase{"12a", std::nullopt},
                      WholeCase{"1.5", std::nullopt}, WholeCase{"1E2", std::nullopt},
                      // hexadecimal digits after $, x, X, 0x, 0X
                      WholeCase{"$1F", 31}, WholeCase{"$1f", 31}, WholeCase{"x1F", 31}, WholeCase{"X10", 16},
                      WholeCase{"0x10", 16}, WholeCase{"0X10", 16}, WholeCase{"$7FFFFFFF", 2147483647},
                      WholeCase{"$G", std::nullopt}, WholeCase{"$", std::nullopt}, WholeCase{"0x", std::nullopt},
                      WholeCase{"x", std::nullopt}, WholeCase{"-$10", -16}, WholeCase{"  $1F", 31},
                      WholeCase{"--5", std::nullopt}, WholeCase{"+-5", std::nullopt}, WholeCase{"- 5", std::nullopt},
                      // the signed 32-bit range
                      WholeCase{"2147483647", 2147483647}, WholeCase{"-2147483648", INT32_MIN},
                      WholeCase{"2147483648", std::nullopt}, WholeCase{"-2147483649", std::nullopt},
                      WholeCase{"99999999999", std::nullopt}, WholeCase{"$80000000", std::nullopt},
                      WholeCase{"$100000000", std::nullopt}));

// Amounts are compared as whole ten-thousandths, so no floating point comparison enters the test:
// "2,5" is 25000 ticks.
struct MoneyCase {
    std::string text;
    std::optional<std::int64_t> ticks;  // ten-thousandths; empty: the reading fails
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }
};

class MoneyReading : public ::testing::TestWithParam<MoneyCase> {};

// Works as the whole number test does: a row without ticks expects the error, and the message must
// repeat the text exactly as typed, blanks included.
TEST_P(MoneyReading, GivesTheAmountOrNamesTheText)
{
    const MoneyCase& c = GetParam();
    if (c.ticks) {
        EXPECT_EQ(readMoney(c.text).ticks(), *c.ticks) << "text '" << c.text << "'";
    } else {
        EXPECT_EQ(errorOf([&] { readMoney(c.text); }), "'" + c.text + "' is not a valid floating point value");
    }
}

// Unlike whole numbers, amounts may have blanks on both sides and an exponent: "25E-1" is 2,5, or
// 25000 ticks. Rounding comes after the exponent is applied, so "15E-5" is 1.5 ticks and gives 2,
// while "5E-5" is half a tick and gives 0. In the same way "0,00025" is 2.5 ticks and goes to the
// even 2, but "0,000251" is past the half and gives 3. At the edges, 922337203685477,5807 is the
// last amount that fits in 64 bits, so "922337203685478" must fail and not overflow.
INSTANTIATE_TEST_SUITE_P(
    Readings, MoneyReading,
    ::testing::Values(MoneyCase{"160", 1600000}, MoneyCase{"2,5", 25000}, MoneyCase{"0,21", 2100},
                      MoneyCase{"0,875", 8750}, MoneyCase{"-3,25", -32500}, MoneyCase{"+4", 40000},
                      MoneyCase{" 2,5", 25000}, MoneyCase{"2,5 ", 25000}, MoneyCase{"  12  ", 120000},
                      MoneyCase{"1E2", 1000000}, MoneyCase{"1,5E1", 150000}, MoneyCase{"25E-1", 25000},
                      MoneyCase{"1E-4", 1}, MoneyCase{"15E-5", 2}, MoneyCase{"5E-5", 0}, MoneyCase{"1,00005E0", 10000},
                      // rounded to four decimals, halves to even
                      MoneyCase{"0,00004", 0}, MoneyCase{"0,00005", 0}, MoneyCase{"0,00015", 2},
                      MoneyCase{"0,00025", 2}, MoneyCase{"0,000251", 3}, MoneyCase{"0,00035", 4},
                      MoneyCase{"-0,00015", -2}, MoneyCase{"-0,00025", -2}, MoneyCase{"1,23456", 12346},
                      // a point, letters, empty
                      MoneyCase{"2.5", std::nullopt}, MoneyCase{"7.0", std::nullopt}, MoneyCase{"", std::nullopt},
                      MoneyCase{" ", std::nullopt}, MoneyCase{"abc", std::nullopt}, MoneyCase{"12a", std::nullopt},
                      MoneyCase{"1,000.5", std::nullopt},
                      // the 64-bit range of ten-thousandths
                      MoneyCase{"922337203685477", INT64_C(9223372036854770000)},
                      MoneyCase{"922337203685478", std::nullopt}, MoneyCase{"-922337203685478", std::nullopt},
                      MoneyCase{"1E20", std::nullopt},
                      // long texts, leading zeros and the edges of the range
                      MoneyCase{"99999999999999,9999", INT64_C(999999999999999999)},
                      MoneyCase{"-99999999999999,9999", -INT64_C(999999999999999999)},
                      MoneyCase{"999999999999999,9999", std::nullopt}, MoneyCase{"922337203685477,5807", INT64_MAX},
                      MoneyCase{"-922337203685477,5808", INT64_MIN}, MoneyCase{"000000000000000000012,5", 125000},
                      MoneyCase{"21474836499999999999999999999963", std::nullopt}));

TEST(Readings, AWholeNumberTextIsAlsoAMoneyText)
{
    // The reading is widened to 64 bits before the multiplication, since 2147483647 × 10000 does
    // not fit in 32.
    for (const char* text : {"0", "17", "-4", "320", "2147483647"})
        EXPECT_EQ(readMoney(text).ticks(), std::int64_t{readWhole(text)} * 10000) << text;
}

// An amount in ten-thousandths and its expected text. Both the plain money form and the profit
// pattern below use this type, with different texts for the same ticks: 5000 is "0,5" in the first
// form and ",5" in the second.
struct TextCase {
    std::int64_t ticks;
    std::string text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.ticks << " ten-thousandths"; }
};

class MoneyTextForm : public ::testing::TestWithParam<TextCase> {};

// Shortest means no zeros at the end of the decimals and no comma without decimals: 25000 ticks
// give "2,5" and 50000 give "5".
TEST_P(MoneyTextForm, IsTheShortestTextWithTheComma)
{
    EXPECT_EQ(moneyText(Money::fromTicks(GetParam().ticks)), GetParam().text);
}

// The minus has to survive a whole part of zero, as in -5000 ticks, "-0,5". Zeros inside the
// decimals stay while those at the end go: 1010 ticks are 0,1010 and show as "0,101".
INSTANTIATE_TEST_SUITE_P(Readings, MoneyTextForm,
                         ::testing::Values(TextCase{1600000, "160"}, TextCase{25000, "2,5"}, TextCase{2100, "0,21"},
                                           TextCase{0, "0"}, TextCase{1, "0,0001"}, TextCase{-32500, "-3,25"},
                                           TextCase{-5000, "-0,5"}, TextCase{123400, "12,34"},
                                           TextCase{127342, "12,7342"}, TextCase{50000, "5"}, TextCase{3200000, "320"},
                                           TextCase{32050000 / 10, "320,5"},
                                           TextCase{INT64_C(9223372036854775807), "922337203685477,5807"},
                                           TextCase{-10000, "-1"}, TextCase{-1, "-0,0001"}, TextCase{1010, "0,101"},
                                           TextCase{1000000, "100"}, TextCase{1234567890, "123456,789"},
                                           TextCase{99990000, "9999"}, TextCase{100000, "10"}, TextCase{9, "0,0009"}));

// INT32_MIN is the edge to watch: its magnitude, 2147483648, does not fit in a signed 32-bit
// number, so the text cannot be made by negating the value in that type first.
TEST(WholeTextForm, IsDigitsWithAMinusBeforeANegativeNumber)
{
    EXPECT_EQ(wholeText(0), "0");
    EXPECT_EQ(wholeText(12), "12");
    EXPECT_EQ(wholeText(-5), "-5");
    EXPECT_EQ(wholeText(2147483647), "2147483647");
    EXPECT_EQ(wholeText(INT32_MIN), "-2147483648");
}

// A write shows the number's own text whatever the value held before: a typed text of the same
// number, the text of another number of the same length or of another length. Only a write
// that changes the text marks the value as changed.
TEST(Writes, ShowTheNumbersOwnTextAndMarkOnlyChanges)
{
    using enum BoardKey;
    Board board;
    board.setText(Pos_N1, "007");
    // The value already reads as 7, yet the write must replace "007". Skipping a write because the
    // numbers are equal would leave the typed text on the board.
    board.setWhole(Pos_N1, 7);
    EXPECT_EQ(board.text(Pos_N1), "7");
    board.setText(Ord_Ma, "2,50");
    board.setMoney(Ord_Ma, Money::fromTicks(25000));
    EXPECT_EQ(board.text(Ord_Ma), "2,5");

    // Runs one write and tells whether the stamp of Ord_Ma moved. The checks below build on each
    // other, since each write starts from the text the one before it left.
    const auto stampAfter = [&](auto write) {
        const std::uint64_t before = board.stamp(Ord_Ma);
        write();
        return board.stamp(Ord_Ma) != before;
    };
    EXPECT_FALSE(stampAfter([&] { board.setMoney(Ord_Ma, Money::fromTicks(25000)); }));
    EXPECT_TRUE(stampAfter([&] { board.setMoney(Ord_Ma, Money::fromTicks(35000)); }));
    EXPECT_EQ(board.text(Ord_Ma), "3,5");
    EXPECT_TRUE(stampAfter([&] { board.setMoney(Ord_Ma, Money::fromTicks(1234500)); }));
    EXPECT_EQ(board.text(Ord_Ma), "123,45");
    EXPECT_TRUE(stampAfter([&] { board.setWhole(Ord_Ma, 5); }));
    EXPECT_EQ(board.text(Ord_Ma), "5");
    // The text decides, not the kind of write: a whole 5 and an amount of 5 both show "5", so
    // nothing changes.
    EXPECT_FALSE(stampAfter([&] { board.setMoney(Ord_Ma, Money::whole(5)); }));
    EXPECT_FALSE(stampAfter([&] { board.setText(Ord_Ma, "5"); }));
    // "05" is the same number but another text, so it counts as a change, and so does the write of
    // 5 that follows it.
    EXPECT_TRUE(stampAfter([&] { board.setText(Ord_Ma, "05"); }));
    EXPECT_TRUE(stampAfter([&] { board.setWhole(Ord_Ma, 5); }));
    EXPECT_EQ(board.text(Ord_Ma), "5");
    // The value keeps no kind of its own: the same text "5" can be read as an amount or as a whole
    // number.
    EXPECT_EQ(board.money(Ord_Ma), Money::whole(5));
    EXPECT_EQ(board.whole(Ord_Ma), 5);
}

class ProfitPattern : public ::testing::TestWithParam<TextCase> {};

// The pattern drops a whole part of zero and zeros at the end of the decimals, so an amount that
// rounds to zero leaves an empty text.
TEST_P(ProfitPattern, RoundsToCentsHalvesToEven)
{
    EXPECT_EQ(profitText(Money::fromTicks(GetParam().ticks)), GetParam().text) << "ticks " << GetParam().ticks;
}

// A cent is 100 ticks. 150 ticks are 1.5 cents and go to 2, and 250 are 2.5 cents and also go to
// 2. Negative amounts round alike: -123450 is -1234.5 cents and gives "-12,34". A rounding can
// carry into the whole part, as 9950 ticks, 99.5 cents, become "1", while 9949 stay at ",99". When
// -40 rounds to nothing, no minus is left behind.
INSTANTIATE_TEST_SUITE_P(Accounts, ProfitPattern,
                         ::testing::Values(
                             // the examples the game gives for its profit pattern
                             TextCase{12345000, "1234,5"}, TextCase{125000, "12,5"}, TextCase{120000, "12"},
                             TextCase{5000, ",5"}, TextCase{500, ",05"}, TextCase{-32500, "-3,25"},
                             TextCase{-5000, "-,5"}, TextCase{0, ""},
                             // its rounding edges
                             TextCase{50, ""}, TextCase{150, ",02"}, TextCase{-123450, "-12,34"},
                             TextCase{-123550, "-12,36"}, TextCase{-40, ""}, TextCase{-50, ""}, TextCase{250, ",02"},
                             TextCase{350, ",04"}, TextCase{51, ",01"}, TextCase{49, ""}, TextCase{19950, "2"},
                             TextCase{9950, "1"}, TextCase{9949, ",99"}, TextCase{4672658, "467,27"},
                             TextCase{9352988, "935,3"}, TextCase{-9950, "-1"}, TextCase{10000, "1"},
                             TextCase{-10050, "-1"}, TextCase{-10150, "-1,02"}));

}  // namespace
}  // namespace velisca
