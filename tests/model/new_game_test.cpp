// SPDX-License-Identifier: GPL-3.0-or-later
// New game on the model side: the board's reset and TipoVendite back at "fisse".
#include <string>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "model/new_game.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::GameFixture;
using enum BoardKey;

// A run in mid-course, so the resets have something to undo: three days are played, two more
// orders are typed but not played, and the scenario is changed and locked.
struct NewGame : GameFixture {
    void SetUp() override
    {
        confirmDefault();
        set(ordine_N1, "10");
        set(ordine_Ma, "100");
        set(mag_N2, "B");
        set(ordine_N2, "5");
        // The lead times here are 5 days for N1, 8 for N2 from B and 14 for Ma, so after three
        // days all three shipments are still on the way.
        for (int d = 0; d < 3; ++d) calcoloClick(game);
        set(ordine_N3, "7");
        set(ordine_Mb, "9");
        set(mag_N4, "b");
        set(ScenarioKey::TipoVendite, "casuali");
        set(ScenarioKey::durata, "50");
        scenario().setEditable(false);
    }
};

TEST_F(NewGame, ResetsTheCountersClockOrdersAndShipments)
{
    newGame(game);
    // The stocks are left out of this list on purpose: the next test holds that they survive.
    for (BoardKey k :
         {Ven_F,  giorno,  Profitto, ordine_Ma, ordine_Mb, ordine_N1, ordine_N2, ordine_N3, ordine_N4, inv_Ma,
          inv_Mb, inv_N1,  inv_N2,   inv_N3,    inv_N4,    gg_Ma,     gg_Mb,     gg_N1,     gg_N2,     gg_N3,
          gg_N4,  Ord_Ma,  Ord_Mb,   Mant_Ma,   Mant_Mb,   Ven_N1,    Ven_N2,    Ven_N3,    Ven_N4,    Ric_N1,
          Ric_N2, Ric_N3,  Ric_N4,   Acq_N1,    Acq_N2,    Acq_N3,    Acq_N4,    Ord_N1,    Ord_N2,    Ord_N3,
          Ord_N4, Mant_N1, Mant_N2,  Mant_N3,   Mant_N4,   Ven_TN,    Ric_TN,    Acq_TN,    Ord_TN,    Mant_TN})
        EXPECT_EQ(text(k), "0") << board().name(k);
}

TEST_F(NewGame, KeepsStocksPickersAndHints)
{
    // Read before the reset, because three days of sales have moved the stocks. N1 went from 20 to
    // 8 and must still show 8 afterwards; only a confirmation brings back 20.
    const std::string posMa = text(Pos_Ma), posN1 = text(Pos_N1), posMb = text(Pos_Mb);
    newGame(game);
    expectTexts({
        {Pos_Ma, posMa},
        {Pos_Mb, posMb},
        {Pos_N1, posN1},
        {mag_N2, "B"},
        {mag_N4, "b"},
        {Qm_Ma, "218"},
        {Qm_N4_Mb, "14"},
    });
}

TEST_F(NewGame, PutsTheKindOfDemandBackAtFisseAndTheFieldsEditable)
{
    newGame(game);
    EXPECT_EQ(scenario().text(ScenarioKey::TipoVendite), "fisse");
    EXPECT_EQ(scenario().selectedItem(ScenarioKey::TipoVendite), 0);
    EXPECT_TRUE(scenario().editable());
    EXPECT_EQ(scenario().text(ScenarioKey::durata), "50");  // other texts stay as typed
}

TEST_F(NewGame, ThenAConfirmationStartsAFreshRun)
{
    newGame(game);
    confirmDefault();
    expectTexts({{Pos_Ma, "120"}, {Pos_N1, "20"}, {Ven_F, "320"}, {Profitto, "0"}});
    calcoloClick(game);
    EXPECT_EQ(text(giorno), "1");
    // This is the profit of a first day with nothing in transit. Pieces left on the way by the old
    // run would change it.
    EXPECT_EQ(text(Profitto), "467,27");
}

}  // namespace
}  // namespace velisca
