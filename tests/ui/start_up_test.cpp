// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario window opens by itself, once, modally over the board, ready for entry.

#include <QApplication>
#include <QTest>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using StartUp = BoardTest;

TEST_F(StartUp, ScenarioWindowOpensModallyWithTheDefaultsAndTheConfirmButtonFocused)
{
    // windowModality is only the property set on the window; activeModalWidget below shows that
    // the modality is in force.
    EXPECT_EQ(dati().windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &dati());
    // focusWidget names the child that holds the focus within its own window, so this does not
    // depend on which window is active.
    EXPECT_EQ(dati().focusWidget(), onScenario("conferma"));
    EXPECT_TRUE(onScenario("Suggerimento_IMG")->isHidden());
    EXPECT_TRUE(onScenario("conferma")->isVisible());

    // Texts are compared exactly as shown, with the decimal comma, so "0,21" and "0.21" would
    // differ.
    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"durata", "200"},        {"R_pezzo", "100"},     {"C_scorte_Ma", "0,21"},   {"Viaggio_Mb", "20"},
        {"Pos_Ma", "120"},        {"viaggio_N3_Mb", "8"}, {"C_ordine_N2_Ma", "2,5"}, {"C_scorte_N4", "0,25"},
        {"TipoVendite", "fisse"}, {"riduzione", "0,875"}, {"moltiplicatore", "3"},
    };
    for (const auto& [name, text] : defaults) {
        EXPECT_EQ(scenarioText(name), QString::fromUtf8(text)) << name;
        EXPECT_TRUE(onScenario(name)->isEnabled()) << name;
    }
}

TEST_F(StartUp, BoardShowsItsInitialTextsUntilTheFirstConfirmation)
{
    const std::vector<std::pair<const char*, const char*>> initial = {
        {"Pos_Ma", "100"},        {"Pos_Mb", "100"}, {"Pos_N3", "20"}, {"Qm_Ma", "####"},  {"Qm_N4_Mb", "####"},
        {"Profitto", "#####,##"}, {"giorno", "0"},   {"Ven_F", "0"},   {"ordine_N2", "0"}, {"mag_N1", "A"},
    };
    // Closed without confirming, so the scenario's values have not reached the board: Pos_Ma still
    // reads 100 here, while the scenario window offers 120.
    closeScenarioWindow();
    for (const auto& [name, text] : initial) EXPECT_EQ(boardText(name), QString::fromUtf8(text)) << name;
}

TEST_F(StartUp, ScenarioWindowDoesNotOpenAgainWhenTheBoardIsShownOrActivatedAgain)
{
    closeScenarioWindow();
    // Fatal, because the last check means nothing unless the window was closed first.
    ASSERT_FALSE(dati().isVisible());
    board->hide();
    board->show();
    board->activateWindow();
    // Runs the event loop for a while, so that an opening deferred by the show or the activation
    // would have happened before the check.
    QTest::qWait(50);
    EXPECT_FALSE(dati().isVisible());
}

TEST_F(StartUp, BoardHoldsTheFocusOnItsFirstStockOnceTheScenarioWindowCloses)
{
    closeScenarioWindow();
    EXPECT_EQ(board->focusWidget(), onBoard("Pos_Ma"));
}

}  // namespace
}  // namespace velisca::ui::test
