// SPDX-License-Identifier: GPL-3.0-or-later
// The advice on an editable field names the failure the game will raise on its text, the order
// that waits for a warehouse, and the shipment an order would replace.
#include <string>

#include <gtest/gtest.h>

#include "advice/advisor.hpp"
#include "advice/field_advice.hpp"
#include "model/day_step.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Compares the advice given for a field with what the game then does with the same text. The
// scenario tests type one value, ask scenarioFieldAdvice, then confirm, ask the advisor and play a
// day, expecting the very message that was advised. The board tests set an order, a shipment and
// its remaining days, and ask orderBoxAdvice; where it predicts a failure, a day is played to
// confirm it. The last test asks pickerAdvice about texts that do and do not name a warehouse.
VELISCA_PRINT_CASES_BY_NAME

using testing::errorOf;
using testing::GameFixture;
using Kind = FieldAdvice::Kind;

struct ScenarioCase {
    const char* name;
    ScenarioKey key;
    const char* text;
    Kind kind;
    const char* message;
    // When false, the three clicks of the test do not reach the failing reading, so the test calls
    // that reading directly instead.
    bool metOnTheFirstDay = true;  // the advisor reads some parameters only on later days
};

class ScenarioFieldAdvice : public GameFixture, public ::testing::WithParamInterface<ScenarioCase> {};

// The advised failure is the one the game meets: at the confirmation, or on the first day that
// the advisor and the day step play.
TEST_P(ScenarioFieldAdvice, NamesTheFailureTheGameWillMeet)
{
    const ScenarioCase& c = GetParam();
    set(c.key, c.text);
    const FieldAdvice advice = scenarioFieldAdvice(scenario(), c.key);
    EXPECT_EQ(advice.kind, c.kind);
    EXPECT_EQ(advice.message, c.message);
    // The first exception leaves the lambda, so met holds the earliest failure of the three steps
    // in playing order. A stock of "20,5" gets through the confirmation and fails later, when read
    // as an integer.
    const std::string met = errorOf([&] {
        confermaClick(game);
        suggerimentoClick(game);
        calcoloClick(game);
    });
    if (c.metOnTheFirstDay) {
        // The advice has an empty message when nothing is wrong, whereas errorOf says "<no
        // error>"; the two have to be translated before they can be compared.
        EXPECT_EQ(met, c.kind == Kind::fails ? std::string(c.message) : std::string("<no error>"));
    } else {
        EXPECT_EQ(errorOf([&] { game.scenario.money(c.key); }), c.message);
    }
    // Asking changed nothing the game reads.
    EXPECT_EQ(scenario().text(c.key), c.text);
}

// The quoting tells the two readings apart: integer errors double the quotes around the text,
// floating point errors do not. "$C8" is a valid hexadecimal integer, 200, but no valid amount of
// money, hence its false flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFieldAdvice,
    ::testing::Values(
        ScenarioCase{"FractionalStockPassesTheConfirmationOnly", ScenarioKey::Pos_N2, "20,5", Kind::fails,
                     "''20,5'' is not a valid integer value"},
        ScenarioCase{"LettersInAStockFailTheConfirmation", ScenarioKey::Pos_N2, "abc", Kind::fails,
                     "'abc' is not a valid floating point value"},
        ScenarioCase{"StockWithLeadingZeroIsFine", ScenarioKey::Pos_Ma, "020", Kind::none, ""},
        ScenarioCase{"FractionalYearPassesTheHints", ScenarioKey::anno, "365,5", Kind::fails,
                     "''365,5'' is not a valid integer value"},
        ScenarioCase{"FractionalMaximumSales", ScenarioKey::venditemax, "4,5", Kind::fails,
                     "''4,5'' is not a valid integer value"},
        ScenarioCase{"FractionalRunLength", ScenarioKey::durata, "1,5", Kind::fails,
                     "''1,5'' is not a valid integer value"},
        ScenarioCase{"HexadecimalRunLengthFailsTheAdvisorsMoneyReading", ScenarioKey::durata, "$C8", Kind::fails,
                     "'$C8' is not a valid floating point value", false},
        ScenarioCase{"PointInAnOrderCost", ScenarioKey::C_ordine_N1_Ma, "2.5", Kind::fails,
                     "'2.5' is not a valid floating point value"},
        ScenarioCase{"EmptyPrice", ScenarioKey::R_pezzo, "", Kind::fails, "'' is not a valid floating point value"},
        ScenarioCase{"FractionalLeadTime", ScenarioKey::viaggio_N1_Ma, "5,5", Kind::fails,
                     "''5,5'' is not a valid integer value"},
        ScenarioCase{"CapitalisedDemandKindIsNoFailure", ScenarioKey::TipoVendite, "Fisse", Kind::none, ""},
        ScenarioCase{"MoneyWithExponent", ScenarioKey::C_scorte_Ma, "2,1E-1", Kind::none, ""}));

TEST_F(GameFixture, TheDefaultScenarioNeedsNoAdvice)
{
    // Walks the scenario by index, so a parameter added later is covered without touching this
    // test. An empty FieldAdvice means no advice.
    for (std::size_t i = 0; i < Scenario::size; ++i)
        EXPECT_EQ(scenarioFieldAdvice(scenario(), Scenario::key(i)), FieldAdvice{}) << scenario().name(Scenario::key(i));
}

// The texts for shop 1: order goes to ordine_N1, inTransit to inv_N1 and days to gg_N1.
struct OrderCase {
    const char* name;
    const char* order;
    const char* inTransit;
    const char* days;
    Kind kind;
    const char* message;
};

class OrderBoxAdvice : public GameFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderBoxAdvice, FollowsTheOrderAndTheShipmentOnTheRoad)
{
    const OrderCase& c = GetParam();
    // Comes before the board texts are set, so that the day played below starts from a confirmed
    // scenario.
    confirmDefault();
    set(BoardKey::ordine_N1, c.order);
    set(BoardKey::inv_N1, c.inTransit);
    set(BoardKey::gg_N1, c.days);
    const FieldAdvice advice = orderBoxAdvice(board(), shops[0].own);
    EXPECT_EQ(advice.kind, c.kind);
    EXPECT_EQ(advice.message, c.message);
    // Only a predicted failure is played out; a shipment about to be replaced raises no error to
    // compare.
    if (c.kind == Kind::fails) {
        EXPECT_EQ(errorOf([&] { calcoloClick(game); }), c.message);
    }
}

// A warning needs both an order above zero and a shipment on the road: 5 against 7 pieces warns,
// while orders of 0 and -5 do not. "$A" counts as 10, and "007" is quoted as typed. A leading
// blank is accepted in an integer, a trailing one is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderBoxAdvice,
    ::testing::Values(
        OrderCase{"Letters", "abc", "0", "0", Kind::fails, "''abc'' is not a valid integer value"},
        OrderCase{"Empty", "", "0", "0", Kind::fails, "'''' is not a valid integer value"},
        OrderCase{"DecimalComma", "12,5", "0", "0", Kind::fails, "''12,5'' is not a valid integer value"},
        OrderCase{"TrailingBlank", "12 ", "0", "0", Kind::fails, "''12 '' is not a valid integer value"},
        OrderCase{"LeadingBlank", " 12", "0", "0", Kind::none, ""},
        OrderCase{"NothingOnTheRoad", "5", "0", "0", Kind::none, ""},
        OrderCase{"ReplacesTheShipment", "5", "7", "3", Kind::replacesShipment,
                  "In viaggio verso Negozio 1: 7 pezzi, arrivo tra 3 giorni. Se l'ordine parte, quei pezzi "
                  "non arriveranno più."},
        OrderCase{"ShipmentShownAsTyped", "$A", "007", "4", Kind::replacesShipment,
                  "In viaggio verso Negozio 1: 007 pezzi, arrivo tra 4 giorni. Se l'ordine parte, quei pezzi "
                  "non arriveranno più."},
        OrderCase{"NoOrderLeavesTheShipment", "0", "7", "3", Kind::none, ""},
        OrderCase{"NegativeOrderLeavesTheShipment", "-5", "7", "3", Kind::none, ""}));

TEST_F(GameFixture, WarehouseOrderNamesItsWarehouse)
{
    set(BoardKey::ordine_Mb, "100");
    set(BoardKey::inv_Mb, "218");
    set(BoardKey::gg_Mb, "12");
    // The same function serves shops and warehouses; the entry passed in selects both the boxes
    // read and the name in the message.
    EXPECT_EQ(orderBoxAdvice(board(), warehouses[1].own).message,
              "In viaggio verso Magazzino B: 218 pezzi, arrivo tra 12 giorni. Se l'ordine parte, quei pezzi non "
              "arriveranno più.");
}

TEST_F(GameFixture, PickerThatNamesNoWarehouseKeepsTheOrderInItsBox)
{
    // Either case names the warehouse, so all four texts give no advice.
    for (const char* named : {"A", "a", "B", "b"}) {
        set(BoardKey::mag_N3, named);
        EXPECT_EQ(pickerAdvice(board(), shops[2]), FieldAdvice{}) << named;
    }
    // The whole text must be the letter: a blank before it or a second letter after it already
    // means that no warehouse is named.
    for (const char* none : {"C", "", " A", "AB"}) {
        set(BoardKey::mag_N3, none);
        EXPECT_EQ(pickerAdvice(board(), shops[2]),
                  (FieldAdvice{Kind::staysInBox, "Nessun magazzino: l'ordine resta nella casella"}))
            << '"' << none << '"';
    }
}

}  // namespace
}  // namespace velisca
