// SPDX-License-Identifier: GPL-3.0-or-later
// "Giorno successivo" plays a day with what the player has typed, and the board shows it.

#include <QLineEdit>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using DayStep = BoardTest;

// The typed orders are spelled oddly on purpose: "012" must reach inv_N1 unchanged, while its
// value 12 is what leaves Pos_Ma, 120 to 108. The 50 for Ma raise Ven_F from 320 to 370, and both
// order boxes go back to 0.
TEST_F(DayStep, ClickPlaysADayWithTheOrderAsTypedInTheBox)
{
    confirm();
    type(onBoard("ordine_N1"), QStringLiteral("012"));
    type(onBoard("ordine_Ma"), QStringLiteral("50"));
    nextDay();
    const std::vector<std::pair<const char*, const char*>> afterDay = {
        {"giorno", "1"},   {"ordine_N1", "0"}, {"inv_N1", "012"}, {"gg_N1", "4"},     {"Pos_Ma", "108"},
        {"Ord_N1", "2,5"}, {"ordine_Ma", "0"}, {"inv_Ma", "50"},  {"gg_Ma", "13"},    {"Ven_F", "370"},
        {"Pos_N1", "16"},  {"Ven_N1", "4"},    {"Ven_TN", "16"},  {"Ric_TN", "1600"}, {"Profitto", "302,66"},
    };
    // Profit: 1600 revenue - 1120 purchase - 162,5 orders - 14,84 holding (158, 120, 28, 16, 16 and 16
    // pieces held or ordered, at 0,21 or 0,25 x 70 / 365 each).
    for (const auto& [name, text] : afterDay) EXPECT_EQ(boardText(name), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DayStep, AnOrderThatIsNoWholeNumberStopsTheDayWithItsMessage)
{
    confirm();
    // The three texts are a decimal, an empty box and digits with a letter behind them. All are
    // tried on the same board, so the boxes are cleared and the day is read again at each turn.
    for (const char* typed : {"12,5", "", "1x"}) {
        boxes.boxes.clear();
        type(onBoard("ordine_N1"), QString::fromUtf8(typed));
        const QString dayBefore = boardText("giorno");
        nextDay();
        EXPECT_EQ(boxTexts(),
                  std::vector<QString>{
                      QStringLiteral("Velisca|''%1'' is not a valid integer value.").arg(QString::fromUtf8(typed))})
            << typed;
        // The clock had already moved on when the order was read.
        EXPECT_EQ(boardText("giorno").toInt(), dayBefore.toInt() + 1) << typed;
        // The refused text stays in its box, unlike a played order, which leaves 0 there.
        EXPECT_EQ(boardText("ordine_N1"), QString::fromUtf8(typed));
    }
}

TEST_F(DayStep, AfterTheLastDayOnlyTheEndMessageIsShown)
{
    type(onScenario("durata"), QStringLiteral("2"));
    confirm();
    nextDay();
    nextDay();
    const QString profit = boardText("Profitto");
    // The second day is the last of the two, and playing it must not bring up the message; the
    // third click does.
    EXPECT_TRUE(boxes.boxes.empty());
    nextDay();
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|Simulazione Terminata")});
    EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::plain);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("2"));
    EXPECT_EQ(boardText("Profitto"), profit);
}

TEST_F(DayStep, AFigureWiderThanItsBoxShowsItsLeadingDigits)
{
    type(onScenario("C_scorte_Mb"), QStringLiteral("1000"));
    confirm();
    nextDay();
    auto* holding = static_cast<QLineEdit*>(onBoard("Mant_Mb"));
    ASSERT_EQ(holding->text(), QStringLiteral("23013,6986"));  // 120 x 1000 x 70 / 365
    // Without this the cursor check would prove nothing: a text that fits is shown whole wherever
    // the cursor stands. With the cursor at 0 the box shows the start of the number.
    ASSERT_GT(holding->fontMetrics().horizontalAdvance(holding->text()), holding->width());
    EXPECT_EQ(holding->cursorPosition(), 0);
}

}  // namespace
}  // namespace velisca::ui::test
