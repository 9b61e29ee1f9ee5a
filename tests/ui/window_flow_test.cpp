// SPDX-License-Identifier: GPL-3.0-or-later
// "Vedi Dati" shows the scenario read-only; "Nuova" starts over and asks for it again.

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QTest>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

// Drives the board and scenario windows with simulated key presses and button clicks, then checks
// the text and state of named widgets. A game starts by confirming the scenario, after which
// orders typed on the board take effect when the day advances. The tests reopen the scenario
// read-only, start a new game, and check that typed picker texts survive as entered.
class WindowFlow : public BoardTest {
protected:
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void playTwoDays()
    {
        confirm();
        type(onBoard("ordine_N1"), QStringLiteral("10"));
        nextDay();
        nextDay();
        ASSERT_EQ(boardText("giorno"), QStringLiteral("2"));
    }

    void expectFieldsEnabled(bool enabled)
    {
        for (const char* name :
             {"durata", "TipoVendite", "C_pezzo", "Pos_Mb", "viaggio_N4_Mb", "C_scorte_N2", "moltiplicatore"})
            EXPECT_EQ(onScenario(name)->isEnabled(), enabled) << name;
    }
};

TEST_F(WindowFlow, ViewDataShowsTheFieldsGreyedWithoutTheConfirmButton)
{
    playTwoDays();
    press(onBoard("VediDati"));
    ASSERT_TRUE(dati().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &dati());
    // isHidden reads the button's own hide flag, so it tells a removed button from one whose
    // window is merely closed.
    EXPECT_TRUE(onScenario("conferma")->isHidden());
    expectFieldsEnabled(false);
    // Typing into the disabled field must change nothing, so 200 stays.
    type(onScenario("durata"), QStringLiteral("9"));
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("200"));
    closeScenarioWindow();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("2"));
    EXPECT_EQ(boardText("inv_N1"), QStringLiteral("10"));
}

TEST_F(WindowFlow, NewGameResetsTheBoardAndReopensTheScenarioForEntry)
{
    // Must precede playTwoDays, which confirms the scenario; a non-default kind is what lets the
    // later "fisse" prove a reset.
    type(onScenario("TipoVendite"), QStringLiteral("casuali"));
    playTwoDays();
    // Viewing first leaves the fields disabled and the button hidden, so Nuova has to undo both.
    press(onBoard("VediDati"));
    closeScenarioWindow();
    press(onBoard("Nuova"));
    ASSERT_TRUE(dati().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &dati());
    EXPECT_FALSE(onScenario("conferma")->isHidden());
    EXPECT_TRUE(onScenario("Suggerimento_IMG")->isHidden());
    expectFieldsEnabled(true);
    EXPECT_EQ(scenarioText("TipoVendite"), QStringLiteral("fisse"));
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("200"));

    closeScenarioWindow();
    const std::vector<std::pair<const char*, const char*>> afterReset = {
        {"giorno", "0"}, {"Profitto", "0"}, {"Ven_F", "0"},     {"inv_N1", "0"},   {"gg_N1", "0"},
        {"Ven_TN", "0"}, {"Ord_N1", "0"},   {"Qm_N1_Ma", "14"}, {"Pos_Ma", "110"}, {"mag_N1", "A"},
    };
    for (const auto& [name, text] : afterReset) EXPECT_EQ(boardText(name), QString::fromUtf8(text)) << name;
}

TEST_F(WindowFlow, PickersKeepTheirTypedTextsAndTheDayStepReadsThem)
{
    confirm();
    // orderAfterDay is "0" for an order the day step took and "5" for one still waiting.
    struct Case {
        const char *picker, *typed, *order, *orderAfterDay;
    };
    const std::vector<Case> cases = {
        {"mag_N1", "a", "ordine_N1", "0"},  // a lower-case a names warehouse A
        {"mag_N2", "C", "ordine_N2", "5"},  // a text of its own names none: the order waits
        {"mag_N3", "b", "ordine_N3", "0"},
    };
    for (const Case& c : cases) {
        type(onBoard(c.picker), QString::fromLatin1(c.typed));
        // Return commits the text, the moment when a combo box's case-insensitive completion could
        // turn "a" into "A".
        QTest::keyClick(onBoard(c.picker), Qt::Key_Return);
        type(onBoard(c.order), QStringLiteral("5"));
    }
    nextDay();
    for (const Case& c : cases) {
        EXPECT_EQ(boardText(c.picker), QString::fromLatin1(c.typed)) << c.picker;
        EXPECT_EQ(boardText(c.order), QString::fromLatin1(c.orderAfterDay)) << c.picker;
    }
    // Each warehouse ends at 120 less its own order of 5; the waiting order for N2 is charged to
    // neither, or one would show 110.
    EXPECT_EQ(boardText("Pos_Ma"), QStringLiteral("115"));
    EXPECT_EQ(boardText("Pos_Mb"), QStringLiteral("115"));
}

TEST_F(WindowFlow, ChoosingAPickerItemTakesEffectAtTheNextDay)
{
    confirm();
    auto* picker = qobject_cast<QComboBox*>(onBoard("mag_N4"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->count(), 2);
    picker->showPopup();
    // Keys go to the popup's list, not the picker; one Down reaches B, the second of two items.
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    EXPECT_EQ(boardText("mag_N4"), QStringLiteral("B"));
    type(onBoard("ordine_N4"), QStringLiteral("7"));
    nextDay();
    // 120 less the order of 7, taken from B because the choice preceded the day step.
    EXPECT_EQ(boardText("Pos_Mb"), QStringLiteral("113"));
    EXPECT_EQ(boardText("gg_N4"), QStringLiteral("7"));
}

TEST_F(WindowFlow, DemandKindTypedWithACapitalStaysAsTyped)
{
    type(onScenario("TipoVendite"), QStringLiteral("Fisse"));
    QTest::keyClick(onScenario("TipoVendite"), Qt::Key_Return);
    confirm();
    press(onBoard("VediDati"));
    EXPECT_EQ(scenarioText("TipoVendite"), QStringLiteral("Fisse"));
}

}  // namespace
}  // namespace velisca::ui::test
