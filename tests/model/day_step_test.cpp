// SPDX-License-Identifier: GPL-3.0-or-later
// The day step's clock, arrivals and dispatch, with deliveries at once for short lead times and
// dispatches that read everything before they write.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Presses the day button of a running game and compares the texts on the board before and after.
// The expected texts pin down the order inside one press: durata and giorno are checked, the day
// advances, shipments arrive, the shops' orders leave, then those of Ma and Mb, and demand and
// sales come last. An error stops the press where it occurs and leaves the earlier work in place,
// so several tests use the board to show how far the step got. Parameterised suites run one check
// over a table of typed texts.
VELISCA_PRINT_CASES_BY_NAME

using testing::allTexts;
using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

// SetUp confirms the default scenario, so a test starts on day 0 with 120 pieces in Ma and in Mb,
// 20 in each shop and a fixed demand of 4. A ScenarioKey text set inside a test therefore changes
// a run already under way. Unqualified names such as Pos_N1 are board keys; the scenario's own
// texts need the ScenarioKey prefix.
struct DayStep : GameFixture {
    void SetUp() override { confirmDefault(); }
    void step() { calcoloClick(game); }
    // Catches the error of one press and returns its message, so that a test can go on to inspect
    // the half-done board.
    std::string stepError()
    {
        return errorOf([&] { calcoloClick(game); });
    }
};

TEST_F(DayStep, ARunOfThreeDaysEndsWithTheMessageAndNoChange)
{
    set(ScenarioKey::durata, "3");
    for (const char* day : {"1", "2", "3"}) {
        step();
        EXPECT_EQ(text(giorno), day);
    }
    // Reaching the last day is silent; the message belongs to the press after it.
    EXPECT_TRUE(host.messages.empty());
    const auto before = allTexts(board());
    // The three played days may have recorded placements; clearing them makes the last check speak
    // for the refused press alone.
    host.placements.clear();
    step();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
    EXPECT_EQ(allTexts(board()), before);
    EXPECT_TRUE(host.placements.empty());
}

// giorno is still 0 here, so durata 0 covers equality and -1 covers a day already past the end. A
// test for equality alone would let the second run start.
TEST_F(DayStep, ARunOfZeroOrFewerDaysEndsBeforeItsFirstDay)
{
    for (const char* d : {"0", "-1"}) {
        set(ScenarioKey::durata, d);
        host.messages.clear();
        const auto before = allTexts(board());
        step();
        EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"}) << d;
        EXPECT_EQ(allTexts(board()), before) << d;
    }
}

// The comma is the decimal mark in amounts such as "2,5", but durata is read as a whole number and
// gets no rounding. It is read before the day advances, which is why the whole board stays equal.
// Whole-number errors put two quotes round the text, floating point errors one.
TEST_F(DayStep, ADurataThatIsNoWholeNumberStopsBeforeAnyChange)
{
    set(ScenarioKey::durata, "200,5");
    const auto before = allTexts(board());
    EXPECT_EQ(stepError(), "''200,5'' is not a valid integer value");
    EXPECT_EQ(allTexts(board()), before);
}

TEST_F(DayStep, AGiornoThatIsNoWholeNumberStopsBeforeAnyChange)
{
    set(giorno, "1,0");
    const auto before = allTexts(board());
    EXPECT_EQ(stepError(), "''1,0'' is not a valid integer value");
    EXPECT_EQ(allTexts(board()), before);
}

// With venditemax 0 nothing is sold, so the stock shows the arrival alone: 3 + 12 = 15. The last
// day of travel counts down from 1 to 0 and delivers in the same step.
TEST_F(DayStep, AnArrivalAddsToTheStockAtTheStartOfTheStep)
{
    set(gg_N1, "1");
    set(inv_N1, "12");
    set(Pos_N1, "3");
    set(ScenarioKey::venditemax, "0");
    step();
    EXPECT_EQ(text(gg_N1), "0");
    EXPECT_EQ(text(inv_N1), "0");
    EXPECT_EQ(text(Pos_N1), "15");
}

// Only a positive day count is counted down and delivered. A count of 0 means nothing is due, so
// the 7 pieces stay in transit and -2 is not lowered to -3.
TEST_F(DayStep, DaysOfZeroOrLessAreLeftAloneWhateverTravels)
{
    set(ScenarioKey::venditemax, "0");
    set(inv_N2, "7");
    set(gg_N2, "0");
    set(inv_N3, "7");
    set(gg_N3, "-2");
    step();
    expectTexts({{inv_N2, "7"}, {gg_N2, "0"}, {inv_N3, "7"}, {gg_N3, "-2"}, {Pos_N2, "20"}, {Pos_N3, "20"}});
}

// The dispatch runs after the arrivals of its own day and stores the lead time less one: 5 days
// show as 4. The count then falls to 3, 2 and 1 on days 2 to 4 and delivers on day 5.
TEST_F(DayStep, AnOrderWithFiveDaysTravelShowsFourDaysAndArrivesFourStepsLater)
{
    set(ordine_N1, "10");
    step();  // day 1: dispatched
    expectTexts({
        {Pos_Ma, "110"},
        {inv_N1, "10"},
        {gg_N1, "4"},
        {Ord_N1, "2,5"},
        {ordine_N1, "0"},
        {Pos_N1, "16"},
    });
    // The shop starts with 20 and sells 4 a day, so after days 2, 3 and 4 it holds 12, 8 and 4.
    const std::vector<std::pair<std::string, std::string>> later = {{"3", "12"}, {"2", "8"}, {"1", "4"}};
    for (const auto& [days, stock] : later) {
        step();
        EXPECT_EQ(text(gg_N1), days);
        EXPECT_EQ(text(inv_N1), "10");
        EXPECT_EQ(text(Pos_N1), stock);
    }
    step();  // day 5: arrives in time for the day's sales
    // The arrival comes before the sales: 4 + 10 - 4 = 10. Ord_N1 keeps its 2,5 because the order
    // cost is booked at dispatch and not again on arrival.
    expectTexts({{giorno, "5"}, {gg_N1, "0"}, {inv_N1, "0"}, {Pos_N1, "10"}, {Ord_N1, "2,5"}});
}

// This holds only because arrivals come before dispatch: Ma goes from 0 to 30, then ships 10 and
// keeps 20. In the other order the shop would find an empty warehouse and its order would be
// cancelled.
TEST_F(DayStep, GoodsArrivingAtAWarehouseCanLeaveForAShopTheSameDay)
{
    set(Pos_Ma, "0");
    set(inv_Ma, "30");
    set(gg_Ma, "1");
    set(ordine_N1, "10");
    step();
    expectTexts({{Pos_Ma, "20"}, {inv_Ma, "0"}, {inv_N1, "10"}, {gg_N1, "4"}});
}

// The first three texts are typed in, the other six are expected afterwards. ord is compared with
// both Ord_N1 and the total Ord_TN, which agree because shop 1 alone orders. box is what remains
// in the order box.
struct ShopDispatchCase {
    const char* name;
    std::string stockA, order, picker;
    std::string posMa, posMb, inv, gg, ord, box;
};

class ShopDispatch : public DayStep, public ::testing::WithParamInterface<ShopDispatchCase> {};

TEST_P(ShopDispatch, FollowsTheShippingRule)
{
    const ShopDispatchCase& c = GetParam();
    set(ScenarioKey::venditemax, "0");
    set(Pos_Ma, c.stockA);
    set(ordine_N1, c.order);
    set(mag_N1, c.picker);
    step();
    expectTexts({
        {Pos_Ma, c.posMa},
        {Pos_Mb, c.posMb},
        {inv_N1, c.inv},
        {gg_N1, c.gg},
        {Ord_N1, c.ord},
        {ordine_N1, c.box},
        {Ord_TN, c.ord},
    });
}

// An order covered by the stock puts its typed text in transit, so "007" and the hexadecimal "$A"
// stay as written while the stock falls by 7 and 10. A short warehouse ships what it has as a
// fresh number: stock 20 against "030" gives "20", at the full cost of 2,5, and the missing 10 are
// not kept on order. An empty warehouse clears the box free of charge, whereas an unknown picker
// or an order of zero or less leaves the box as it was. A shows 4 days, B 7.
INSTANTIATE_TEST_SUITE_P(
    DayStep, ShopDispatch,
    ::testing::Values(
        ShopDispatchCase{"WholeFromALargerStock", "120", "10", "A", "110", "120", "10", "4", "2,5", "0"},
        ShopDispatchCase{"InTransitIsTheTypedText", "120", "007", "A", "113", "120", "007", "4", "2,5", "0"},
        ShopDispatchCase{"HexOrderIsCopied", "120", "$A", "A", "110", "120", "$A", "4", "2,5", "0"},
        ShopDispatchCase{"PartFromAShortWarehouse", "20", "30", "A", "0", "120", "20", "4", "2,5", "0"},
        ShopDispatchCase{"PartIsAWholeNumberText", "20", "030", "A", "0", "120", "20", "4", "2,5", "0"},
        ShopDispatchCase{"AllOfAnEqualStock", "20", "20", "A", "0", "120", "20", "4", "2,5", "0"},
        ShopDispatchCase{"NothingFromAnEmptyWarehouse", "0", "10", "A", "0", "120", "0", "0", "0", "0"},
        ShopDispatchCase{"LowerCaseA", "120", "10", "a", "110", "120", "10", "4", "2,5", "0"},
        ShopDispatchCase{"CapitalB", "120", "10", "B", "120", "110", "10", "7", "2,5", "0"},
        ShopDispatchCase{"LowerCaseB", "120", "10", "b", "120", "110", "10", "7", "2,5", "0"},
        ShopDispatchCase{"PickerCNamesNoWarehouse", "120", "10", "C", "120", "120", "0", "0", "0", "10"},
        ShopDispatchCase{"EmptyPickerNamesNoWarehouse", "120", "10", "", "120", "120", "0", "0", "0", "10"},
        ShopDispatchCase{"NegativeOrderStays", "120", "-5", "A", "120", "120", "0", "0", "0", "-5"},
        ShopDispatchCase{"ZeroOrderStays", "120", "0", "A", "120", "120", "0", "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrivals first count the old shipment down from 3 to 2. The empty warehouse then writes a
// shipment of 0 pieces and 0 days over it, so the 7 pieces on their way are gone, and no cost is
// booked.
TEST_F(DayStep, AnOrderToAnEmptyWarehouseCancelsTheShipmentOnItsWay)
{
    set(Pos_Ma, "0");
    set(inv_N1, "7");
    set(gg_N1, "3");
    set(ordine_N1, "10");
    step();
    expectTexts({{inv_N1, "0"}, {gg_N1, "0"}, {Ord_N1, "0"}, {ordine_N1, "0"}});
}

// Shop 1 takes its 10 from the 15, shop 2 gets the remaining 5. Each pays the full order cost
// whatever the quantity, so the total is 2,5 + 2,5 = 5.
TEST_F(DayStep, ShopsSharingAShortWarehouseAreServedInOrder)
{
    set(Pos_Ma, "15");
    set(ordine_N1, "10");
    set(ordine_N2, "10");
    step();
    expectTexts({
        {inv_N1, "10"},
        {inv_N2, "5"},
        {Pos_Ma, "0"},
        {Ord_N1, "2,5"},
        {Ord_N2, "2,5"},
        {Ord_TN, "5"},
    });
}

// A shop has one shipment slot. On day 3 the count has dropped to 2 when the new order overwrites
// it with 6 pieces and 4 days; the first 10 never arrive. Ma has still given up both loads, 120 -
// 10 - 6 = 104.
TEST_F(DayStep, ASecondOrderReplacesTheShipmentOnItsWay)
{
    set(ordine_N1, "10");
    step();
    step();
    EXPECT_EQ(text(gg_N1), "3");
    set(ordine_N1, "6");
    step();
    expectTexts({
        {inv_N1, "6"},
        {gg_N1, "4"},
        {Ord_N1, "5"},  // 2,5 booked twice shows "5"
        {Pos_Ma, "104"},
    });
}

// The factory has no stock to run short of, so the order leaves whole. Ven_F starts at 320, the
// goods already held (2 x 120 + 4 x 20), and grows by 100 at dispatch. Ma's lead time of 14 days
// shows as 13.
TEST_F(DayStep, AWarehouseOrderShipsWholeFromTheFactory)
{
    set(ordine_Ma, "100");
    step();
    expectTexts({{Ven_F, "420"}, {inv_Ma, "100"}, {gg_Ma, "13"}, {Ord_Ma, "160"}, {ordine_Ma, "0"}});
    // Twelve more steps bring the count from 13 to 1 with the stock still at 120; the step of day
    // 14 delivers.
    for (int day = 2; day <= 13; ++day) step();
    EXPECT_EQ(text(gg_Ma), "1");
    EXPECT_EQ(text(Pos_Ma), "120");
    step();
    expectTexts({{giorno, "14"}, {gg_Ma, "0"}, {inv_Ma, "0"}, {Pos_Ma, "220"}});
}

TEST_F(DayStep, AWarehouseOrderOfZeroOrLessStays)
{
    set(ordine_Ma, "0");
    set(ordine_Mb, "-3");
    step();
    expectTexts({{ordine_Mb, "-3"}, {Ven_F, "320"}, {inv_Mb, "0"}, {Ord_Mb, "0"}});
}

// As with shops, the typed "050" is kept as text but counted as 50, so Ven_F becomes 370. The old
// 40 pieces with 9 days left give way to the new load with 19.
TEST_F(DayStep, AWarehouseOrderCopiesItsTextAndReplacesTheShipmentOnItsWay)
{
    set(inv_Mb, "40");
    set(gg_Mb, "9");
    set(ordine_Mb, "050");
    step();
    EXPECT_EQ(text(inv_Mb), "050");
    EXPECT_EQ(text(gg_Mb), "19");
    EXPECT_EQ(text(Ven_F), "370");
}

// The end of the run is checked before dispatch, so the second press only gives the message and
// the typed order stays in its box.
TEST_F(DayStep, OrdersTypedOnTheLastDayAreNeverDispatched)
{
    set(ScenarioKey::durata, "1");
    step();
    set(ordine_N1, "10");
    step();
    EXPECT_EQ(text(ordine_N1), "10");
    EXPECT_EQ(text(Pos_Ma), "120");
}

// An order box that holds no whole number stops the step at its node; every press again
// advances the day and does the earlier work.
TEST_F(DayStep, AShopOrderBoxWithLettersStopsAtItsNode)
{
    set(inv_N3, "5");
    set(gg_N3, "1");
    set(ordine_N1, "10");
    set(ordine_N2, "abc");
    EXPECT_EQ(stepError(), "''abc'' is not a valid integer value");
    expectTexts({
        {giorno, "1"},
        {Pos_N3, "25"},  // the arrivals are done
        {inv_N1, "10"},  // shop 1 was dispatched
        {Pos_Ma, "110"},
        {ordine_N2, "abc"},
    });
    // No demand, no sales, no accounts.
    expectTexts({{Ven_N1, "0"}, {Pos_N1, "20"}, {Ven_TN, "0"}, {Ric_TN, "0"}, {Profitto, "#####,##"}});
    EXPECT_TRUE(host.placements.empty());

    // Shop 1 is not dispatched twice, since its box went to 0 on the first press. Its shipment
    // only moves a day closer, from 4 to 3, and its stock stays 20 because sales are never
    // reached.
    EXPECT_EQ(stepError(), "''abc'' is not a valid integer value");
    EXPECT_EQ(text(giorno), "2");
    EXPECT_EQ(text(gg_N1), "3");
    EXPECT_EQ(text(Pos_N1), "20");
    EXPECT_TRUE(host.placements.empty());
}

// Shops come before warehouses, and Ma before Mb. When Mb's box fails, shop 4 and Ma are already
// dispatched, while demand and sales have not begun.
TEST_F(DayStep, AWarehouseOrderBoxThatIsNoWholeNumberStopsAfterTheShopsAndEarlierWarehouses)
{
    set(ordine_N4, "10");
    set(ordine_Ma, "100");
    set(ordine_Mb, "12,5");
    EXPECT_EQ(stepError(), "''12,5'' is not a valid integer value");
    expectTexts({{inv_N4, "10"}, {inv_Ma, "100"}, {Ven_F, "420"}, {ordine_Mb, "12,5"}, {Ven_TN, "0"}});
}

// An empty text does not count as 0. A box without an order has to hold "0", because the step
// reads it either way.
TEST_F(DayStep, AnEmptyOrderBoxStopsTheStep)
{
    set(ordine_Ma, "");
    EXPECT_EQ(stepError(), "'''' is not a valid integer value");
    EXPECT_EQ(text(giorno), "1");
}

// The fixture cannot serve here: its SetUp confirms the scenario before a test can alter it, and
// this stock must be in place when confermaClick runs. Confirming accepts "20,5"; the step fails
// only when it needs the stock as a whole number, after the day has advanced and before anything
// is sold.
TEST(DayStepFractionalStock, FailsAtTheFirstWholeNumberReadingOfThatStock)
{
    testing::RecordingHost host;
    Game game{host};
    game.scenario.setText(ScenarioKey::Pos_N1, "20,5");
    confermaClick(game);
    EXPECT_EQ(errorOf([&] { calcoloClick(game); }), "''20,5'' is not a valid integer value");
    EXPECT_EQ(game.board.text(giorno), "1");
    EXPECT_EQ(game.board.text(Ven_TN), "0");
    // A warehouse order then also fails at Ven_F, which ends in ",5".
    game.board.setText(Pos_N1, "20");
    game.board.setText(ordine_Ma, "10");
    EXPECT_EQ(errorOf([&] { calcoloClick(game); }), "''320,5'' is not a valid integer value");
    EXPECT_EQ(game.board.text(ordine_Ma), "10");
}

// Prices and costs are read from the scenario on each step, not copied at confirmation. At 80 a
// piece, the day's 4 pieces make Acq_N1 320, and the dispatch books the new cost of 3 instead of
// 2,5.
TEST_F(DayStep, ScenarioChangesTakeEffectAtTheNextUseWithoutConfirming)
{
    set(ScenarioKey::C_pezzo, "80");
    set(ScenarioKey::C_ordine_N1_Ma, "3");
    set(ordine_N1, "10");
    step();
    EXPECT_EQ(text(Acq_N1), "320");
    EXPECT_EQ(text(Ord_N1), "3");
    EXPECT_EQ(text(Qm_Ma), "218");
}

// Mended fault: a dispatch reads all it needs before it writes, so a failing reading loses
// no goods, however often the player presses.
struct UndoneDispatchCase {
    const char* name;
    BoardKey orderBox;
    std::string order;
    // These texts go in after the default scenario is confirmed, each making one reading of the
    // dispatch fail.
    std::vector<std::pair<ScenarioKey, std::string>> scenarioTexts;
    std::vector<std::pair<BoardKey, std::string>> boardTexts;
    std::string message;
};

class FailingDispatch : public DayStep, public ::testing::WithParamInterface<UndoneDispatchCase> {};

TEST_P(FailingDispatch, IsWhollyUndoneAndLosesNoGoods)
{
    const UndoneDispatchCase& c = GetParam();
    for (const auto& [k, t] : c.scenarioTexts) set(k, t);
    for (const auto& [k, t] : c.boardTexts) set(k, t);
    set(c.orderBox, c.order);
    // Taken after the odd texts are set, so that they count as part of the state to be kept. The
    // lookup below uses a key's number as index, which relies on allTexts listing the board in
    // BoardKey order.
    std::vector<std::string> before = allTexts(board());
    // The second press shows that nothing leaks away bit by bit. The day still advances each time,
    // because the clock moves before the dispatch that fails.
    for (int press = 1; press <= 2; ++press) {
        EXPECT_EQ(stepError(), c.message) << "press " << press;
        EXPECT_EQ(text(giorno), std::to_string(press));
        for (BoardKey k :
             {Pos_Ma, Pos_Mb, Ven_F, inv_N1, gg_N1, Ord_N1, inv_Ma, gg_Ma, Ord_Ma, Ord_Mb, inv_Mb, gg_Mb, c.orderBox})
            EXPECT_EQ(text(k), before[static_cast<std::size_t>(k)]) << board().name(k) << " press " << press;
    }
}

// The order of 200 exceeds Ma's 120, so the lead time is read for partial shipments too. "2.5" and
// "1.60" fail because the decimal mark is a comma. In the two counter cases the cost itself is
// fine, but the running total it should be added to is unreadable.
INSTANTIATE_TEST_SUITE_P(Mended, FailingDispatch,
                         ::testing::Values(UndoneDispatchCase{"ShopLeadTime",
                                                              ordine_N1,
                                                              "10",
                                                              {{ScenarioKey::viaggio_N1_Ma, "5,5"}},
                                                              {},
                                                              "''5,5'' is not a valid integer value"},
                                           UndoneDispatchCase{"ShopLeadTimeOfAPartialShipment",
                                                              ordine_N1,
                                                              "200",
                                                              {{ScenarioKey::viaggio_N1_Ma, "x"}},
                                                              {},
                                                              "''x'' is not a valid integer value"},
                                           UndoneDispatchCase{"ShopOrderCost",
                                                              ordine_N1,
                                                              "10",
                                                              {{ScenarioKey::C_ordine_N1_Ma, "2.5"}},
                                                              {},
                                                              "'2.5' is not a valid floating point value"},
                                           UndoneDispatchCase{"ShopOrderCostCounter",
                                                              ordine_N1,
                                                              "10",
                                                              {},
                                                              {{Ord_N1, "zz"}},
                                                              "'zz' is not a valid floating point value"},
                                           UndoneDispatchCase{"ShopFromBLeadTime",
                                                              ordine_N1,
                                                              "10",
                                                              {{ScenarioKey::viaggio_N1_Mb, ""}},
                                                              {{mag_N1, "B"}},
                                                              "'''' is not a valid integer value"},
                                           UndoneDispatchCase{"WarehouseLeadTime",
                                                              ordine_Ma,
                                                              "100",
                                                              {{ScenarioKey::Viaggio_Ma, "abc"}},
                                                              {},
                                                              "''abc'' is not a valid integer value"},
                                           UndoneDispatchCase{"WarehouseOrderCost",
                                                              ordine_Mb,
                                                              "100",
                                                              {{ScenarioKey::C_ordine_Mb, "1.60"}},
                                                              {},
                                                              "'1.60' is not a valid floating point value"},
                                           UndoneDispatchCase{"WarehouseOrderCostCounter",
                                                              ordine_Ma,
                                                              "100",
                                                              {},
                                                              {{Ord_Ma, "?"}},
                                                              "'?' is not a valid floating point value"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two failed presses and one good one ship the goods once: Ma drops to 110, not 90, and the cost
// is booked as 2,5, not 7,5.
TEST_F(DayStep, AFailedDispatchGoesThroughOnceCorrected)
{
    set(ScenarioKey::viaggio_N1_Ma, "5,5");
    set(ordine_N1, "10");
    EXPECT_NE(stepError(), "<no error>");
    EXPECT_NE(stepError(), "<no error>");
    set(ScenarioKey::viaggio_N1_Ma, "5");
    step();
    expectTexts({{Pos_Ma, "110"}, {inv_N1, "10"}, {gg_N1, "4"}, {Ord_N1, "2,5"}});
}

// The empty-warehouse case is settled before the lead time and cost are read. If they were read
// first, "bad" would stop the step and the order could not be cancelled.
TEST_F(DayStep, AnOrderToAnEmptyWarehouseNeedsNoLeadTimeOrCost)
{
    set(Pos_Ma, "0");
    set(ScenarioKey::viaggio_N1_Ma, "bad");
    set(ScenarioKey::C_ordine_N1_Ma, "bad");
    set(ordine_N1, "10");
    step();
    EXPECT_EQ(text(ordine_N1), "0");
    EXPECT_EQ(text(inv_N1), "0");
    EXPECT_EQ(text(Ord_N1), "0");
}

// A dispatch is undone only for its own shop. Shop 1 keeps its shipment, and shop 2's order stays
// in the box for the next press.
TEST_F(DayStep, EarlierShopsStayDispatchedWhenALaterOneFails)
{
    set(ordine_N1, "10");
    set(ordine_N2, "10");
    set(ScenarioKey::viaggio_N2_Ma, "?");
    EXPECT_EQ(stepError(), "''?'' is not a valid integer value");
    expectTexts({{inv_N1, "10"}, {Pos_Ma, "110"}, {inv_N2, "0"}, {ordine_N2, "10"}});
}

// Implementer's choice: a lead time of 1 day or less delivers at once.
struct ImmediateCase {
    const char* name;
    std::string leadTime;
};

// A stored count is the lead time less one, so a lead time of 1 would leave 0 days, and the
// arrivals pass over counts of 0 or less. Goods put in transit that way would never arrive, hence
// the delivery straight into stock.
class ImmediateDelivery : public DayStep, public ::testing::WithParamInterface<ImmediateCase> {};

// The goods are in stock before the day's sales. The 5 pieces already travelling are replaced as
// in a normal dispatch, so the stock is 26 and not 31. Ven_TN is 4 shops times 4.
TEST_P(ImmediateDelivery, OfAShopOrder)
{
    set(ScenarioKey::viaggio_N1_Ma, GetParam().leadTime);
    set(inv_N1, "5");
    set(gg_N1, "3");
    set(ordine_N1, "10");
    step();
    expectTexts({
        {Pos_Ma, "110"},
        {Pos_N1, "26"},  // 20 + 10, less the day's 4
        {inv_N1, "0"},
        {gg_N1, "0"},
        {Ord_N1, "2,5"},
        {ordine_N1, "0"},
        {Ven_TN, "16"},
    });
}

// Mb has only 20 of the 30 wanted, so the shop ends with 20 + 20 - 4 = 36, and the full order cost
// is due.
TEST_P(ImmediateDelivery, OfAPartialShopOrder)
{
    set(ScenarioKey::viaggio_N2_Mb, GetParam().leadTime);
    set(mag_N2, "B");
    set(Pos_Mb, "20");
    set(ordine_N2, "30");
    step();
    expectTexts({{Pos_Mb, "0"}, {Pos_N2, "36"}, {inv_N2, "0"}, {gg_N2, "0"}, {Ord_N2, "2,5"}});
}

TEST_P(ImmediateDelivery, OfAWarehouseOrder)
{
    set(ScenarioKey::Viaggio_Ma, GetParam().leadTime);
    set(ordine_Ma, "100");
    step();
    expectTexts({
        {Ven_F, "420"},
        {Pos_Ma, "220"},
        {inv_Ma, "0"},
        {gg_Ma, "0"},
        {Ord_Ma, "160"},
        {ordine_Ma, "0"},
    });
}

// The short lead time does not get round the empty-warehouse rule: the box is cleared, no cost is
// booked, and the stock only loses the day's 4.
TEST_P(ImmediateDelivery, ButAnEmptyWarehouseStillShipsNothing)
{
    set(ScenarioKey::viaggio_N1_Ma, GetParam().leadTime);
    set(Pos_Ma, "0");
    set(ordine_N1, "10");
    step();
    EXPECT_EQ(text(Pos_N1), "16");
    EXPECT_EQ(text(Ord_N1), "0");
    EXPECT_EQ(text(ordine_N1), "0");
}

INSTANTIATE_TEST_SUITE_P(Mended, ImmediateDelivery,
                         ::testing::Values(ImmediateCase{"OneDay", "1"}, ImmediateCase{"ZeroDays", "0"},
                                           ImmediateCase{"NegativeDays", "-2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mended choice: counts that leave the 32-bit range stop with "Integer overflow".
struct OverflowCase {
    const char* name;
    std::vector<std::pair<BoardKey, std::string>> boardTexts;
};

class CountOverflow : public DayStep, public ::testing::WithParamInterface<OverflowCase> {};

// Only the message is compared, since the cases overflow at different points of the step.
TEST_P(CountOverflow, StopsTheStep)
{
    for (const auto& [k, t] : GetParam().boardTexts) set(k, t);
    EXPECT_EQ(stepError(), "Integer overflow");
}

// The largest count is 2147483647. "Arrival" adds 1 to it, "VenF" passes it by adding 100 to
// 2147483600, and "PiecesSold" by adding the day's sales. "WarehouseStockLessOrder" leaves the
// range at the lower end, taking 10 from -2147483648. In "GoodsOwned" the 5 days keep the piece in
// transit, so it is not the arrival that overflows.
INSTANTIATE_TEST_SUITE_P(
    Mended, CountOverflow,
    ::testing::Values(OverflowCase{"Arrival", {{Pos_N1, "2147483647"}, {inv_N1, "1"}, {gg_N1, "1"}}},
                      OverflowCase{"VenF", {{Ven_F, "2147483600"}, {ordine_Ma, "100"}}},
                      OverflowCase{"WarehouseStockLessOrder", {{Pos_Ma, "-2147483648"}, {ordine_N1, "10"}}},
                      OverflowCase{"PiecesSold", {{Ven_TN, "2147483647"}}},
                      OverflowCase{"GoodsOwned", {{Pos_Mb, "2147483647"}, {inv_Mb, "1"}, {gg_Mb, "5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velisca
