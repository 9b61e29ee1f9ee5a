// SPDX-License-Identifier: GPL-3.0-or-later
// Cost accounting and profit; the accounts' inputs are read before the first shop sells, so a
// bad price never leaves pieces sold without their books.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Plays day steps from the default scenario and compares the money texts on the board with amounts
// worked out by hand. The fixture confirms the scenario before each test, so whatever a test then
// types is a live change that the next step reads. Amounts are compared as shown, with a decimal
// comma and no trailing zeros, to four decimals for the books and two for Profitto. Two
// parameterized groups follow the single tests: one for the rounding of the holding cost, one for
// bad inputs that must stop the step before a sale.
VELISCA_PRINT_CASES_BY_NAME

using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

struct Accounts : GameFixture {
    void SetUp() override { confirmDefault(); }
    void step() { calcoloClick(game); }
};

TEST_F(Accounts, DayOneOfTheDefaultScenario)
{
    step();
    // Each shop sells 4 pieces at 100 and books them at 70, which gives 400 and 280. Holding is
    // charged on the stock left after the sales: 16 × 0,25 × 70 ÷ 365 = 0,7671 for a shop and 120
    // × 0,21 × 70 ÷ 365 = 4,8329 for a warehouse. The total is 4 × 0,7671 + 2 × 4,8329 = 12,7342,
    // and the profit 1600 − 1120 − 12,7342 = 467,2658 is shown as 467,27.
    expectTexts({
        {Ric_N1, "400"},     {Ric_N2, "400"},     {Ric_N3, "400"},      {Ric_N4, "400"},      {Acq_N1, "280"},
        {Acq_N2, "280"},     {Acq_N3, "280"},     {Acq_N4, "280"},      {Mant_N1, "0,7671"},  {Mant_N2, "0,7671"},
        {Mant_N3, "0,7671"}, {Mant_N4, "0,7671"}, {Mant_Ma, "4,8329"},  {Mant_Mb, "4,8329"},  {Ric_TN, "1600"},
        {Acq_TN, "1120"},    {Ord_TN, "0"},       {Mant_TN, "12,7342"}, {Profitto, "467,27"}, {Ven_TN, "16"},
        {Ven_N1, "4"},       {Pos_N1, "16"},      {Pos_Ma, "120"},      {giorno, "1"},
    });
}

TEST_F(Accounts, DayTwoOfTheDefaultScenario)
{
    step();
    step();
    // The books accumulate. A shop now holds 12 pieces, which adds 0,5753 to 0,7671, while a
    // warehouse adds the same 4,8329 again. The profit 3200 − 2240 − 24,7012 = 935,2988 rounds to
    // 935,30 and loses its last zero.
    expectTexts({
        {Ric_N1, "800"},
        {Acq_N3, "560"},
        {Mant_N1, "1,3424"},
        {Mant_N4, "1,3424"},
        {Mant_Ma, "9,6658"},
        {Mant_Mb, "9,6658"},
        {Ric_TN, "3200"},
        {Acq_TN, "2240"},
        {Ord_TN, "0"},
        {Mant_TN, "24,7012"},
        {Profitto, "935,3"},
        {Ven_TN, "32"},
    });
}

TEST_F(Accounts, GoodsInTransitToAShopCountForTheShopFromTheDayOfDispatch)
{
    set(ordine_N1, "30");
    step();
    // The 30 pieces leave the warehouse's 120 at once and join the 16 left in the shop, hence 90
    // and 46. The profit also bears the order cost: 1600 − 1120 − 2,5 − 12,9644 = 464,5356.
    expectTexts({
        {Mant_N1, "2,2055"},  // 46 × 0,25 × 70 ÷ 365
        {Mant_N2, "0,7671"},
        {Mant_Ma, "3,6247"},  // 90 × 0,21 × 70 ÷ 365
        {Ord_TN, "2,5"},
        {Mant_TN, "12,9644"},
        {Profitto, "464,54"},
    });
}

TEST_F(Accounts, GoodsInTransitToAWarehouseCountForTheWarehouse)
{
    set(ordine_Mb, "100");
    step();
    EXPECT_EQ(text(Mant_Mb), "8,8603");  // 220 × 0,21 × 70 ÷ 365 = 8,86027…
    EXPECT_EQ(text(Ord_Mb), "160");
    EXPECT_EQ(text(Ord_TN), "160");
}

TEST_F(Accounts, APriceWithDecimalsGivesRevenuesWithDecimals)
{
    set(ScenarioKey::R_pezzo, "99,99");
    step();
    // Four pieces at 99,99 make 399,96 and four shops 1599,84, so the profit is 1599,84 − 1120 −
    // 12,7342 = 467,1058.
    EXPECT_EQ(text(Ric_N1), "399,96");
    EXPECT_EQ(text(Ric_TN), "1599,84");
    EXPECT_EQ(text(Profitto), "467,11");
}

TEST_F(Accounts, AFourDecimalPieceCostIsBookedExactly)
{
    set(ScenarioKey::C_pezzo, "70,0001");
    step();
    EXPECT_EQ(text(Acq_N1), "280,0004");
    EXPECT_EQ(text(Acq_TN), "1120,0016");
}

TEST_F(Accounts, TheTotalsAreRecomputedFromTheirMembers)
{
    set(Ric_TN, "99999");
    set(Mant_TN, "5");
    set(Ord_N3, "1,25");
    step();
    // The typed 99999 and 5 vanish because a total is not added to, while the 1,25 typed in one
    // shop's box reaches Ord_TN as the only order cost.
    EXPECT_EQ(text(Ric_TN), "1600");
    EXPECT_EQ(text(Ord_TN), "1,25");
    EXPECT_EQ(text(Mant_TN), "12,7342");
}

TEST_F(Accounts, ALossIsShownWithAMinus)
{
    set(ScenarioKey::R_pezzo, "0");
    step();
    EXPECT_EQ(text(Profitto), "-1132,73");  // −1120 − 12,7342
}

TEST_F(Accounts, AProfitThatRoundsToZeroShowsNothing)
{
    set(ScenarioKey::venditemax, "0");
    set(ScenarioKey::C_scorte_Ma, "0");
    set(ScenarioKey::C_scorte_Mb, "0");
    // With no sales, the holding rates are all that could still move the profit, so every one of
    // the six has to be zero.
    for (auto k :
         {ScenarioKey::C_scorte_N1, ScenarioKey::C_scorte_N2, ScenarioKey::C_scorte_N3, ScenarioKey::C_scorte_N4})
        set(k, "0");
    step();
    EXPECT_EQ(text(Profitto), "");
}

// The holding cost is formed without intermediate rounding and rounded once, halves to even.
struct HoldingCase {
    // Becomes the last part of the test's name, so it must be unique in its group and hold only
    // letters, digits and underscores.
    const char* name;
    std::string stock, rate, pieceCost, year;
    std::string holding;
};

class HoldingCost : public Accounts, public ::testing::WithParamInterface<HoldingCase> {};

TEST_P(HoldingCost, IsRoundedOnceHalvesToEven)
{
    const HoldingCase& c = GetParam();
    set(ScenarioKey::venditemax, "0");
    set(Pos_N1, c.stock);
    set(ScenarioKey::C_scorte_N1, c.rate);
    set(ScenarioKey::C_pezzo, c.pieceCost);
    set(ScenarioKey::anno, c.year);
    step();
    EXPECT_EQ(text(Mant_N1), c.holding);
}

// The smallest amount is 0,0001. A stock of 1 over 20000 days costs 0,00005, a half that goes to
// 0; a stock of 3 costs 0,00015 and goes to 0,0002. In RateTimesCostNotRoundedFirst the rate times
// the cost is 0,00000001, which would vanish if rounded before the 15000 pieces multiply it. In
// BeyondSixtyFourBits the product in ten-thousandths, 2000000000 × 10000 × 700000, passes the
// signed 64-bit range before the division brings it back.
INSTANTIATE_TEST_SUITE_P(
    Accounts, HoldingCost,
    ::testing::Values(HoldingCase{"HalfGoesDownToEven", "1", "1", "1", "20000", "0"},
                      HoldingCase{"HalfGoesUpToEven", "3", "1", "1", "20000", "0,0002"},
                      HoldingCase{"AnotherHalfDownToEven", "5", "1", "1", "20000", "0,0002"},
                      HoldingCase{"AnotherHalfUpToEven", "7", "1", "1", "20000", "0,0004"},
                      HoldingCase{"AboveHalf", "11", "1", "1", "100000", "0,0001"},
                      HoldingCase{"RateTimesCostNotRoundedFirst", "15000", "0,0001", "0,0001", "1", "0,0002"},
                      HoldingCase{"RateTimesCostHalfDown", "5000", "0,0001", "0,0001", "1", "0"},
                      HoldingCase{"LargeStock", "2000000000", "0,25", "70", "365", "95890410,9589"},
                      HoldingCase{"BeyondSixtyFourBits", "2000000000", "1", "70", "365", "383561643,8356"},
                      HoldingCase{"ANegativeRateHalfToEven", "3", "-1", "1", "20000", "-0,0002"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Accounts, TheHoldingCostAddsToWhatWasBookedBeforeRounding)
{
    set(ScenarioKey::venditemax, "0");
    set(Pos_N1, "1");
    set(ScenarioKey::C_scorte_N1, "1");
    set(ScenarioKey::C_pezzo, "1");
    set(ScenarioKey::anno, "20000");
    set(Mant_N1, "0,0001");
    // The day's cost is 0,00005. Rounded alone it would be 0 and the book would stay at 0,0001.
    step();
    EXPECT_EQ(text(Mant_N1), "0,0002");  // 0,00015 goes to the even 0,0002
    step();
    EXPECT_EQ(text(Mant_N1), "0,0002");  // 0,00025 goes to the even 0,0002
}

// Mended fault: the accounts' inputs are read before the first shop sells, in the order
// R_pezzo, C_pezzo, anno, C_scorte_N1 to N4, C_scorte_Ma, C_scorte_Mb.
struct InputCase {
    const char* name;
    // Where a case types two bad texts, the message can name only the one read first, and that is
    // how the reading order is checked.
    std::vector<std::pair<ScenarioKey, std::string>> typed;
    std::string message;
};

class BadAccountInput : public Accounts, public ::testing::WithParamInterface<InputCase> {};

TEST_P(BadAccountInput, StopsTheStepBeforeAnySale)
{
    for (const auto& [k, t] : GetParam().typed) set(k, t);
    set(ordine_N1, "10");
    EXPECT_EQ(errorOf([&] { step(); }), GetParam().message);
    // The clock and the dispatch come before the accounts' inputs are read, so both remain after
    // the error.
    EXPECT_EQ(text(giorno), "1");
    EXPECT_EQ(text(inv_N1), "10");  // the dispatch stays done
    for (BoardKey k : {Pos_N1, Pos_N2, Pos_N3, Pos_N4}) EXPECT_EQ(text(k), "20") << board().name(k);
    for (BoardKey k : {Ven_TN, Ric_N1, Acq_N1, Ric_TN, Acq_TN, Ord_TN, Mant_N1, Mant_Ma, Mant_TN})
        EXPECT_EQ(text(k), "0") << board().name(k);
    // The profit still shows its initial text, since the step stopped before writing one.
    EXPECT_EQ(text(Profitto), "#####,##");
    EXPECT_TRUE(host.placements.empty());
}

// Errors about whole numbers double the quotes around the text and those about money do not. A
// year of "0" converts well, so it stops at the division instead and has another message.
INSTANTIATE_TEST_SUITE_P(
    Mended, BadAccountInput,
    ::testing::Values(
        InputCase{"Price", {{ScenarioKey::R_pezzo, "1.00"}}, "'1.00' is not a valid floating point value"},
        InputCase{"PriceBeforePieceCost",
                  {{ScenarioKey::R_pezzo, "p"}, {ScenarioKey::C_pezzo, "c"}},
                  "'p' is not a valid floating point value"},
        InputCase{"PieceCost", {{ScenarioKey::C_pezzo, "70.0"}}, "'70.0' is not a valid floating point value"},
        InputCase{"FractionalYear", {{ScenarioKey::anno, "365,5"}}, "''365,5'' is not a valid integer value"},
        InputCase{"YearBeforeRates",
                  {{ScenarioKey::anno, "y"}, {ScenarioKey::C_scorte_N1, "r"}},
                  "''y'' is not a valid integer value"},
        InputCase{"ZeroYear", {{ScenarioKey::anno, "0"}}, "Floating point division by zero"},
        InputCase{"ShopRate", {{ScenarioKey::C_scorte_N3, ""}}, "'' is not a valid floating point value"},
        InputCase{"ShopRatesBeforeWarehouseRates",
                  {{ScenarioKey::C_scorte_Ma, "a"}, {ScenarioKey::C_scorte_N4, "n"}},
                  "'n' is not a valid floating point value"},
        InputCase{
            "WarehouseRateOfB", {{ScenarioKey::C_scorte_Mb, "0.21"}}, "'0.21' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velisca
