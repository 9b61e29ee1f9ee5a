// SPDX-License-Identifier: GPL-3.0-or-later
// Tutor mode: "T" on the confirm button shows the indicator; then "A" and "S" on the next-day
// button play automatically or run the advisor once.

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

// A 30-day run on its fourth day: the shops are below their safety stock, so the advisor
// orders for them.
class TutorMode : public BoardTest {
protected:
    void startShortRun(bool tutor)
    {
        // Duration and mode are both set before confirm(), which starts the run; three days played
        // leave "giorno" at 3, with the fourth still to play.
        type(onScenario("durata"), QStringLiteral("30"));
        if (tutor) switchTutorModeOn();
        confirm();
        for (int day = 0; day < 3; ++day) nextDay();
        ASSERT_EQ(boardText("giorno"), QStringLiteral("3"));
    }
};

TEST_F(TutorMode, KeyOnTheConfirmButtonShowsTheIndicatorAndLeavesTheWindowOpen)
{
    // Both keys go to the same open window, one after the other: the indicator still showing after
    // the second means that the key switches the mode on and does not toggle it.
    for (char key : {'t', 'T'}) {
        typeKey(onScenario("conferma"), key);
        EXPECT_FALSE(onScenario("Suggerimento_IMG")->isHidden()) << key;
        EXPECT_TRUE(dati().isVisible()) << key;
    }
    // Still the board's initial text, so the key did not confirm the scenario.
    EXPECT_EQ(boardText("Ven_F"), QStringLiteral("0"));
}

TEST_F(TutorMode, KeyTypedIntoAFieldIsOnlyALetterThere)
{
    typeKey(onScenario("durata"), 't');
    // The letter lands after the default 200, and the field accepts it although it is no digit.
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("200t"));
    EXPECT_TRUE(onScenario("Suggerimento_IMG")->isHidden());
}

TEST_F(TutorMode, CommandKeysDoNothingWhileTheModeIsOff)
{
    startShortRun(false);
    // Had either command worked, it would show: the advisor would put 14 in ordine_N1, automatic
    // play would carry the day past 3.
    for (char key : {'S', 's', 'A', 'a'}) typeKey(onBoard("calcolo"), key);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("3"));
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("0"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(TutorMode, AdvisorKeyFillsInTheOrdersWithoutPlayingADay)
{
    startShortRun(true);
    typeKey(onBoard("calcolo"), 's');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("14"));
    EXPECT_EQ(boardText("ordine_N4"), QStringLiteral("14"));
    EXPECT_EQ(boardText("giorno"), QStringLiteral("3"));
}

TEST_F(TutorMode, AutomaticPlayKeyPlaysTheRestOfTheRunWithoutTheEndMessage)
{
    startShortRun(true);
    typeKey(onBoard("calcolo"), 'a');
    // One key plays the 27 days left, from 3 to 30.
    EXPECT_EQ(boardText("giorno"), QStringLiteral("30"));
    EXPECT_TRUE(boxes.boxes.empty());
    // One more press after the last day brings the message that automatic play left out.
    nextDay();
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|Simulazione Terminata")});
}

TEST_F(TutorMode, OtherKeysOnTheNextDayButtonDoNothing)
{
    startShortRun(true);
    // 'T' counts only on the confirm button; here it is as idle as the others.
    for (char key : {'x', '1', 'T'}) typeKey(onBoard("calcolo"), key);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("3"));
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("0"));
}

TEST_F(TutorMode, StaysOnInViewModeAndNewGameSwitchesItOff)
{
    startShortRun(true);
    press(onBoard("VediDati"));
    // isVisible also needs the scenario window itself to be open, which isHidden would not tell.
    EXPECT_TRUE(onScenario("Suggerimento_IMG")->isVisible());
    closeScenarioWindow();
    typeKey(onBoard("calcolo"), 's');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("14"));

    press(onBoard("Nuova"));
    EXPECT_TRUE(onScenario("Suggerimento_IMG")->isHidden());
    confirm();
    // The same three days are played again, so that the advisor would have orders to give and the
    // 0 below comes from the mode being off.
    for (int day = 0; day < 3; ++day) nextDay();
    typeKey(onBoard("calcolo"), 's');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("0"));
}

TEST_F(TutorMode, TheHiddenButtonsNeverAppear)
{
    startShortRun(true);
    typeKey(onBoard("calcolo"), 'a');
    // Checked after automatic play has run to the end, so using the command does not reveal them
    // either.
    for (const char* name : {"suggerimento", "Automatico"}) EXPECT_TRUE(onBoard(name)->isHidden()) << name;
}

}  // namespace
}  // namespace velisca::ui::test
