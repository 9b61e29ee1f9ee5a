// SPDX-License-Identifier: GPL-3.0-or-later
// "conferma i dati" starts the run on the board and closes the window; an error leaves it open.

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using Confirmation = BoardTest;

TEST_F(Confirmation, FillsTheBoardAndClosesTheWindow)
{
    confirm();
    EXPECT_FALSE(dati().isVisible());
    const std::vector<std::pair<const char*, const char*>> started = {
        {"Pos_Ma", "120"}, {"Pos_Mb", "120"}, {"Pos_N1", "20"},   {"Pos_N4", "20"},   {"Ven_F", "320"},
        {"Qm_Ma", "218"},  {"Qm_Mb", "218"},  {"Qm_N1_Ma", "14"}, {"Qm_N4_Mb", "14"}, {"giorno", "0"},
    };
    for (const auto& [name, text] : started) EXPECT_EQ(boardText(name), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Confirmation, TakesWhatIsInTheFieldAsTypedWithoutLeavingIt)
{
    type(onScenario("Pos_N2"), QStringLiteral("020"));
    confirm();
    EXPECT_EQ(boardText("Pos_N2"), QStringLiteral("020"));
    EXPECT_EQ(boardText("Ven_F"), QStringLiteral("320"));
}

TEST_F(Confirmation, ErrorBoxShowsTheMessageWithAFullStopAndTheWindowStaysOpen)
{
    type(onScenario("Pos_N2"), QStringLiteral("abc"));
    confirm();
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|'abc' is not a valid floating point value.")});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
    EXPECT_TRUE(dati().isVisible());
    // The stocks were copied before the failing reading; the factory counter was not reached.
    EXPECT_EQ(boardText("Pos_N2"), QStringLiteral("abc"));
    EXPECT_EQ(boardText("Pos_N1"), QStringLiteral("20"));
    EXPECT_EQ(boardText("Ven_F"), QStringLiteral("0"));
    EXPECT_EQ(boardText("Qm_Ma"), QStringLiteral("####"));

    type(onScenario("Pos_N2"), QStringLiteral("20"));
    confirm();
    EXPECT_FALSE(dati().isVisible());
    EXPECT_EQ(boardText("Ven_F"), QStringLiteral("320"));
}

}  // namespace
}  // namespace velisca::ui::test
