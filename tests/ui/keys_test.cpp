// SPDX-License-Identifier: GPL-3.0-or-later
// Return and Enter press the focused button in both windows, Space still does, and Escape
// closes the scenario window the way its close button does.

#include <QTest>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using Keys = BoardTest;

TEST_F(Keys, ReturnOnTheFocusedConfirmButtonConfirms)
{
    QWidget* conferma = onScenario("conferma");
    ASSERT_TRUE(conferma->hasFocus());
    QTest::keyClick(conferma, Qt::Key_Return);
    EXPECT_FALSE(dati().isVisible());
    EXPECT_EQ(boardText("Ven_F"), QStringLiteral("320"));
    EXPECT_EQ(boardText("Qm_Ma"), QStringLiteral("218"));
}

TEST_F(Keys, ReturnEnterAndSpacePressTheFocusedBoardButton)
{
    confirm();
    QWidget* calcolo = onBoard("calcolo");
    calcolo->setFocus();
    QTest::keyClick(calcolo, Qt::Key_Return);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("1"));
    QTest::keyClick(calcolo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("2"));
    QTest::keyClick(calcolo, Qt::Key_Space);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("3"));
    // Return on "Vedi Dati" opens the scenario read-only.
    QTest::keyClick(onBoard("VediDati"), Qt::Key_Return);
    EXPECT_TRUE(dati().isVisible());
    EXPECT_TRUE(onScenario("conferma")->isHidden());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Keys, EscapeClosesTheScenarioWindowWithoutConfirming)
{
    QWidget* durata = onScenario("durata");
    type(durata, QStringLiteral("30"));
    QTest::keyClick(durata, Qt::Key_Escape);
    EXPECT_FALSE(dati().isVisible());
    // Nothing was confirmed: the board keeps its first texts; what was typed is in effect.
    EXPECT_EQ(boardText("Pos_Ma"), QStringLiteral("100"));
    EXPECT_EQ(boardText("Qm_Ma"), QStringLiteral("####"));
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("30"));
    EXPECT_TRUE(boxes.boxes.empty());
    // In view mode too.
    press(onBoard("VediDati"));
    ASSERT_TRUE(dati().isVisible());
    QTest::keyClick(&dati(), Qt::Key_Escape);
    EXPECT_FALSE(dati().isVisible());
    // From the demand kind's combo box as well.
    press(onBoard("Nuova"));
    ASSERT_TRUE(dati().isVisible());
    QTest::keyClick(onScenario("TipoVendite"), Qt::Key_Escape);
    EXPECT_FALSE(dati().isVisible());
}

TEST_F(Keys, TutorKeysStillReachTheirButtons)
{
    type(onScenario("durata"), QStringLiteral("5"));
    QWidget* conferma = onScenario("conferma");
    conferma->setFocus();
    QTest::keyClick(conferma, Qt::Key_T);
    EXPECT_FALSE(onScenario("Suggerimento_IMG")->isHidden());
    QTest::keyClick(conferma, Qt::Key_Return);
    ASSERT_FALSE(dati().isVisible());
    QWidget* calcolo = onBoard("calcolo");
    calcolo->setFocus();
    QTest::keyClick(calcolo, Qt::Key_A);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("5"));
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace velisca::ui::test
