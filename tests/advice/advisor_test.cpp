// SPDX-License-Identifier: GPL-3.0-or-later
// The reorder advisor.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advice/advisor.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Checks one run of the advisor, from the board and scenario texts it reads to the order and
// picker texts it writes. Each case starts from the confirmed default game, changes a few texts,
// runs the advisor once and compares the texts it names. One table type holds runs that end
// normally, the other runs that stop with an error, where the texts written before the stop count
// as well. Values are typed as text with a decimal comma, so the cases cover how they are read as
// well as the rules.
VELISCA_PRINT_CASES_BY_NAME

using testing::errorOf;
using testing::ExpectedTexts;
using testing::GameFixture;
using enum BoardKey;

// The defaults behind the expected numbers can be read off the cases: a run of 200 days, 120
// pieces in each warehouse, a safety stock of 18, a hint of 218 for a warehouse, a multiplier of 3
// and a late phase from 0,875 of the run. A change to the default scenario moves many expectations
// at once.
struct Advisor : GameFixture {
    void SetUp() override { confirmDefault(); }
    // Calls the button's handler directly; an error it raises passes through to the test, which
    // FailingAdvice relies on.
    void advise() { suggerimentoClick(game); }
};

// One advisor run on the default scenario after confirmation, with a few texts changed.
struct AdviceCase {
    const char* name;
    // Texts and not numbers, since the reading is part of the test: "18,0" counts as 18 pieces in
    // a shop, while "00" in transit is not the same as "0".
    std::vector<std::pair<BoardKey, std::string>> boardTexts;
    std::vector<std::pair<ScenarioKey, std::string>> scenarioTexts;
    // Only the texts named here are compared. An order expected as "0" can be the untouched
    // starting text, since an order that is not due is left alone; in MultiplierZero it is
    // written, as 0 × 14.
    ExpectedTexts expected;
};

class Advice : public Advisor, public ::testing::WithParamInterface<AdviceCase> {};

// A warehouse order needs a low stock, nothing in transit and a day within the deadline; the hint
// is then written, and replaced in the late phase. For A with 54 pieces on day 176, 54 is not
// above 3 × 18 and 176 is not above 178,5, so 218 is due; 176 is past 200 × 0,875 = 175, so 3 × 14
// = 42 replaces it.
TEST_P(Advice, WritesTheDueOrders)
{
    for (const auto& [k, t] : GetParam().boardTexts) set(k, t);
    // The hints on the board do not follow these changes: with a safety stock of 18,5 the order
    // expected is still 218.
    for (const auto& [k, t] : GetParam().scenarioTexts) set(k, t);
    // For a shop the run first sets the picker and then takes hint and deadline from the warehouse
    // picked. With A at 119 and B at 120 all four shops get B, so on day 193 a shop with 18 pieces
    // orders nothing: B's last day is 191, although A's would be 194.
    advise();
    // The late phase compares the exact product: 199,99 × 0,5001 is 100,014999, so day 100,015
    // gets the reduced 42 and day 100,0149 the full 218. Cut to four decimals, the product would
    // be 100,0149 and the second case would fail.
    expectTexts(GetParam().expected);
}

// The bounds themselves are due: with a safety stock of 18 a warehouse orders at 54 or below and a
// shop at 18 or below, so 55 and 19 leave the order alone. Nothing is rounded: 3 × 18,5 = 55,5
// makes 55 due and 56 not. The hint is copied as it stands, with its leading zero or trailing
// space; in that case A holds 3 and B 120, so shop N3 takes its hint from Qm_N3_Mb.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, Advice,
    ::testing::Values(
        AdviceCase{
            "NothingDueAtTheStart", {}, {}, {{ordine_Ma, "0"}, {ordine_Mb, "0"}, {ordine_N1, "0"}, {ordine_N4, "0"}}},
        AdviceCase{"WarehouseAtThreeTimesTheSafetyStock", {{Pos_Ma, "54"}}, {}, {{ordine_Ma, "218"}, {ordine_Mb, "0"}}},
        AdviceCase{"WarehouseOnePieceAbove", {{Pos_Ma, "55"}}, {}, {{ordine_Ma, "0"}}},
        AdviceCase{
            "WarehouseBAtThreshold", {{Pos_Mb, "54"}, {Pos_Ma, "200"}}, {}, {{ordine_Mb, "218"}, {ordine_Ma, "0"}}},
        AdviceCase{"FractionalSafetyStockComparedExactly",
                   {{Pos_Ma, "55"}},
                   {{ScenarioKey::ScortaSicurezza, "18,5"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"FractionalSafetyStockNotReached",
                   {{Pos_Ma, "56"}},
                   {{ScenarioKey::ScortaSicurezza, "18,5"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"ShopAtTheSafetyStock", {{Pos_N2, "18"}}, {}, {{ordine_N2, "14"}, {ordine_N1, "0"}}},
        AdviceCase{"ShopOnePieceAbove", {{Pos_N2, "19"}}, {}, {{ordine_N2, "0"}}},
        AdviceCase{
            "ShopStockReadAsMoney", {{Pos_N1, "18,0"}, {Pos_N2, "18,0001"}}, {}, {{ordine_N1, "14"}, {ordine_N2, "0"}}},
        AdviceCase{"AnEmptyShop", {{Pos_N4, "0"}}, {}, {{ordine_N4, "14"}}},
        // Pos_Ma below Pos_Mb: the shops are given B.
        AdviceCase{"HintIsCopiedAsText",
                   {{Pos_Ma, "3"}, {Qm_Ma, "0218"}, {Pos_N3, "1"}, {Qm_N3_Mb, "14 "}},
                   {},
                   {{ordine_Ma, "0218"}, {ordine_N3, "14 "}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In each case the stock is low enough to order, 10 pieces against 54 in a warehouse or 5 against
// 18 in a shop, so the shipment alone stops the order. A quantity or a count of days left is
// enough by itself. The check is on the text, so "00" counts as a shipment. The typed 3 of shop N1
// is kept, not cleared.
INSTANTIATE_TEST_SUITE_P(
    InTransit, Advice,
    ::testing::Values(
        AdviceCase{"WarehouseQuantityInTransit", {{Pos_Ma, "10"}, {inv_Ma, "5"}}, {}, {{ordine_Ma, "0"}}},
        AdviceCase{"WarehouseDaysLeft", {{Pos_Ma, "10"}, {gg_Ma, "2"}}, {}, {{ordine_Ma, "0"}}},
        AdviceCase{"InTransitTextMustBeExactlyZero", {{Pos_Mb, "10"}, {inv_Mb, "00"}}, {}, {{ordine_Mb, "0"}}},
        AdviceCase{"ShopQuantityInTransit", {{Pos_N1, "5"}, {inv_N1, "14"}, {ordine_N1, "3"}}, {}, {{ordine_N1, "3"}}},
        AdviceCase{"ShopDaysLeft", {{Pos_N1, "5"}, {gg_N1, "1"}}, {}, {{ordine_N1, "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Deadlines and the late phase of the default scenario: A may order up to day 178 (178.5),
// B up to day 168; A's late phase begins on day 175; shops from A up to day 194, from B 191.
INSTANTIATE_TEST_SUITE_P(
    Deadlines, Advice,
    ::testing::Values(
        AdviceCase{"ADay174Normal", {{Pos_Ma, "54"}, {giorno, "174"}}, {}, {{ordine_Ma, "218"}}},
        AdviceCase{"ADay175Reduced", {{Pos_Ma, "54"}, {giorno, "175"}}, {}, {{ordine_Ma, "42"}}},
        AdviceCase{"ADay178HalfDayAdmits", {{Pos_Ma, "54"}, {giorno, "178"}}, {}, {{ordine_Ma, "42"}}},
        AdviceCase{"ADay179TooLate", {{Pos_Ma, "54"}, {giorno, "179"}}, {}, {{ordine_Ma, "0"}}},
        AdviceCase{"ReducedIsAMultipleOfShop1sHint",
                   {{Pos_Ma, "54"}, {giorno, "176"}, {Qm_N1_Ma, "11"}, {Qm_Ma, "300"}},
                   {{ScenarioKey::moltiplicatore, "4"}},
                   {{ordine_Ma, "44"}}},
        AdviceCase{"BDay168", {{Pos_Mb, "54"}, {Pos_Ma, "200"}, {giorno, "168"}}, {}, {{ordine_Mb, "218"}}},
        AdviceCase{"BDay169TooLate", {{Pos_Mb, "54"}, {Pos_Ma, "200"}, {giorno, "169"}}, {}, {{ordine_Mb, "0"}}},
        AdviceCase{"BReducedInItsLatePhase",
                   {{Pos_Mb, "54"}, {Pos_Ma, "200"}, {giorno, "160"}, {Qm_N1_Mb, "12"}},
                   {{ScenarioKey::riduzione, "0,8"}},
                   {{ordine_Mb, "36"}}},
        AdviceCase{"BNormalTheDayBeforeItsLatePhase",
                   {{Pos_Mb, "54"}, {Pos_Ma, "200"}, {giorno, "159"}, {Qm_N1_Mb, "12"}},
                   {{ScenarioKey::riduzione, "0,8"}},
                   {{ordine_Mb, "218"}}},
        AdviceCase{"OddLeadTimeHalfDay",
                   {{Pos_Ma, "54"}, {giorno, "181"}},
                   {{ScenarioKey::viaggio_N1_Ma, "3"}, {ScenarioKey::riduzione, "2"}},
                   {{ordine_Ma, "218"}}},  // 200 − 14 − 3 − 1,5 = 181,5
        AdviceCase{"OddLeadTimeHalfDayRefusesTheNext",
                   {{Pos_Ma, "54"}, {giorno, "182"}},
                   {{ScenarioKey::viaggio_N1_Ma, "3"}, {ScenarioKey::riduzione, "2"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"LatePhaseProductIsExact",
                   {{Pos_Ma, "54"}, {giorno, "30"}},
                   {{ScenarioKey::durata, "300"}, {ScenarioKey::riduzione, "0,1"}},
                   {{ordine_Ma, "42"}}},
        AdviceCase{"LatePhaseProductIsExactJustBefore",
                   {{Pos_Ma, "54"}, {giorno, "29,9999"}},
                   {{ScenarioKey::durata, "300"}, {ScenarioKey::riduzione, "0,1"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"LatePhaseProductWithEightDecimals",
                   {{Pos_Ma, "54"}, {giorno, "100,015"}},
                   {{ScenarioKey::durata, "199,99"}, {ScenarioKey::riduzione, "0,5001"}},
                   {{ordine_Ma, "42"}}},  // 199,99 × 0,5001 = 100,014999
        AdviceCase{"LatePhaseProductWithEightDecimalsNotReached",
                   {{Pos_Ma, "54"}, {giorno, "100,0149"}},
                   {{ScenarioKey::durata, "199,99"}, {ScenarioKey::riduzione, "0,5001"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"MultiplierZero",
                   {{Pos_Ma, "54"}, {giorno, "176"}},
                   {{ScenarioKey::moltiplicatore, "0"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"MultiplierInHex",
                   {{Pos_Ma, "54"}, {giorno, "176"}},
                   {{ScenarioKey::moltiplicatore, "$A"}},
                   {{ordine_Ma, "140"}}},
        AdviceCase{"RiduzioneZeroReducesEveryOrder",
                   {{Pos_Ma, "54"}, {giorno, "0"}},
                   {{ScenarioKey::riduzione, "0"}},
                   {{ordine_Ma, "42"}}},
        AdviceCase{"RiduzioneAboveOneNeverReduces",
                   {{Pos_Ma, "54"}, {giorno, "178"}},
                   {{ScenarioKey::riduzione, "1,5"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"LatePhaseAfterTheDeadline",
                   {{Pos_Ma, "54"}, {giorno, "178"}},
                   {{ScenarioKey::riduzione, "0,9"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"LatePhaseAfterTheDeadlineStillTooLate",
                   {{Pos_Ma, "54"}, {giorno, "180"}},
                   {{ScenarioKey::riduzione, "0,9"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"ShopFromADay194", {{Pos_N1, "18"}, {giorno, "194"}}, {}, {{ordine_N1, "14"}}},
        AdviceCase{"ShopFromADay195", {{Pos_N1, "18"}, {giorno, "195"}}, {}, {{ordine_N1, "0"}}},
        AdviceCase{"ShopFromBDay191",
                   {{Pos_N1, "18"}, {giorno, "191"}, {Pos_Ma, "100"}, {Qm_N1_Mb, "15"}},
                   {},
                   {{mag_N1, "B"}, {ordine_N1, "15"}}},
        AdviceCase{"ShopFromBDay192",
                   {{Pos_N1, "18"}, {giorno, "192"}, {Pos_Ma, "100"}},
                   {},
                   {{mag_N1, "B"}, {ordine_N1, "0"}}},
        AdviceCase{"RunOverWritesNoShopOrderButSetsThePickers",
                   {{Pos_N1, "0"}, {Pos_N2, "0"}, {giorno, "200"}, {Pos_Ma, "100"}, {mag_N3, "C"}},
                   {},
                   {{ordine_N1, "0"}, {ordine_N2, "0"}, {mag_N1, "B"}, {mag_N3, "B"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The picker rule: B when B is strictly faster, else B when A holds strictly less, else A.
INSTANTIATE_TEST_SUITE_P(
    Pickers, Advice,
    ::testing::Values(
        AdviceCase{
            "EqualLeadTimesEqualStocksGiveA", {{mag_N2, "B"}}, {{ScenarioKey::viaggio_N2_Mb, "5"}}, {{mag_N2, "A"}}},
        AdviceCase{
            "EqualLeadTimesALessByOneGivesB", {{Pos_Ma, "119"}}, {{ScenarioKey::viaggio_N2_Mb, "5"}}, {{mag_N2, "B"}}},
        AdviceCase{"BFasterGivesBEvenWhenAHoldsMore",
                   {{Pos_Ma, "500"}},
                   {{ScenarioKey::viaggio_N3_Mb, "4"}},
                   {{mag_N3, "B"}, {mag_N1, "A"}}},
        AdviceCase{"AFasterStillGivesBWhenAHoldsLess",
                   {{Pos_Ma, "119"}},
                   {},
                   {{mag_N1, "B"}, {mag_N2, "B"}, {mag_N3, "B"}, {mag_N4, "B"}}},
        AdviceCase{"AFasterAndAHoldsMoreGivesA",
                   {{Pos_Ma, "121"}},
                   {},
                   {{mag_N1, "A"}, {mag_N2, "A"}, {mag_N3, "A"}, {mag_N4, "A"}}},
        AdviceCase{"ThePlayersChoiceIsOverwritten",
                   {{mag_N1, "b"}, {mag_N2, "B"}, {mag_N3, "x"}, {mag_N4, ""}},
                   {},
                   {{mag_N1, "A"}, {mag_N2, "A"}, {mag_N3, "A"}, {mag_N4, "A"}}},
        AdviceCase{"BChosenUsesTheDeadlineFromB",
                   {{Pos_Ma, "119"}, {Pos_N4, "18"}, {giorno, "193"}},
                   {},
                   {{mag_N4, "B"}, {ordine_N4, "0"}}},
        AdviceCase{"ADueShopFromBGetsTheHintFromB",
                   {{Pos_Ma, "0"}, {Pos_N2, "10"}, {Qm_N2_Ma, "13"}, {Qm_N2_Mb, "17"}},
                   {},
                   {{mag_N2, "B"}, {ordine_N2, "17"}}},
        AdviceCase{"ADueShopFromAGetsTheHintFromA",
                   {{Pos_N2, "10"}, {Qm_N2_Ma, "13"}, {Qm_N2_Mb, "17"}},
                   {},
                   {{mag_N2, "A"}, {ordine_N2, "13"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the default stocks nothing is due and the typed orders stay, even "abc", which raises
// nothing here. In the second case 18 and 54 are at their thresholds and both texts are replaced.
// A's 54 is below B's 120, so N1 is supplied from B, whose hint is 14 as well.
INSTANTIATE_TEST_SUITE_P(
    TypedOrders, Advice,
    ::testing::Values(
        AdviceCase{"KeptWhenNotDue", {{ordine_N1, "7"}, {ordine_Ma, "abc"}}, {}, {{ordine_N1, "7"}, {ordine_Ma, "abc"}}},
        AdviceCase{"OverwrittenWhenDue",
                   {{ordine_N1, "7"}, {Pos_N1, "18"}, {ordine_Ma, "abc"}, {Pos_Ma, "54"}},
                   {},
                   {{ordine_N1, "14"}, {ordine_Ma, "218"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lazy evaluation: a malformed value behind a failing condition raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Lazy, Advice,
    ::testing::Values(
        AdviceCase{"BadLeadTimesOfANodeNotDue",
                   {},
                   {{ScenarioKey::Viaggio_Ma, "bad"}, {ScenarioKey::Viaggio_Mb, "?"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"BadLeadTimeBehindShipmentInTransit",
                   {{Pos_Ma, "10"}, {inv_Ma, "x"}},
                   {{ScenarioKey::Viaggio_Ma, "bad"}, {ScenarioKey::riduzione, "bad"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"BadGiornoBehindAStockAboveThreshold", {{giorno, "day"}}, {}, {{ordine_Ma, "0"}, {mag_N1, "A"}}},
        AdviceCase{"BadMultiplierBeforeTheLatePhase",
                   {{Pos_Ma, "54"}},
                   {{ScenarioKey::moltiplicatore, "3,5"}},
                   {{ordine_Ma, "218"}}},
        AdviceCase{"BadMultiplierAfterTheDeadline",
                   {{Pos_Ma, "54"}, {giorno, "180"}},
                   {{ScenarioKey::moltiplicatore, "x"}},
                   {{ordine_Ma, "0"}}},
        AdviceCase{"BadDurataWhenNothingIsDue", {}, {{ScenarioKey::durata, "bad"}}, {{ordine_N2, "0"}}},
        AdviceCase{"BadStocksNotReadWhenBIsFaster",
                   {{Pos_Mb, "120,5"}, {Pos_Ma, "120,5"}},
                   {{ScenarioKey::viaggio_N1_Mb, "1"},
                    {ScenarioKey::viaggio_N2_Mb, "1"},
                    {ScenarioKey::viaggio_N3_Mb, "1"},
                    {ScenarioKey::viaggio_N4_Mb, "1"}},
                   {{mag_N1, "B"}, {mag_N4, "B"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdviceFailure {
    const char* name;
    std::vector<std::pair<BoardKey, std::string>> boardTexts;
    std::vector<std::pair<ScenarioKey, std::string>> scenarioTexts;
    // Compared in full, with the quotes. A value read as a whole number is quoted twice and one
    // read as a decimal once, so the message also shows which way the text was read.
    std::string message;
    // Holds both what was written before the error and what was not reached. A picker typed as "b"
    // serves for the second: the advisor writes capitals, so a "b" still there shows that its
    // picker was not set.
    ExpectedTexts expected;
};

class FailingAdvice : public Advisor, public ::testing::WithParamInterface<AdviceFailure> {};

// The advisor writes as it goes and undoes nothing: A's order, then B's, then the shops. With a
// bad riduzione A already has its 218, while B's order, though due, is still "0". With a bad lead
// time for N2 the picker of N1 has become "A" and that of N2 keeps its "B".
TEST_P(FailingAdvice, StopsWithTheEarlierWritesKept)
{
    for (const auto& [k, t] : GetParam().boardTexts) set(k, t);
    for (const auto& [k, t] : GetParam().scenarioTexts) set(k, t);
    EXPECT_EQ(errorOf([&] { advise(); }), GetParam().message);
    expectTexts(GetParam().expected);
}

// One text can be read in two ways: Pos_Ma as "120,0" passes the stock threshold as a decimal,
// then stops the picker rule, which wants a whole number. In BadRiduzioneAfterTheNormalOrder both
// warehouses hold 54, for which the picker rule would give "A", so the "B" left in mag_N1 shows it
// was not reached. The overflow comes from 2 × 2147483647, past 32 bits; its empty list checks the
// message alone.
INSTANTIATE_TEST_SUITE_P(
    Advisor, FailingAdvice,
    ::testing::Values(AdviceFailure{"BadDeadlineOfADueWarehouse",
                                    {{Pos_Ma, "54"}, {mag_N1, "b"}},
                                    {{ScenarioKey::Viaggio_Ma, "14,5x"}},
                                    "'14,5x' is not a valid floating point value",
                                    {{ordine_Ma, "0"}, {mag_N1, "b"}}},
                      AdviceFailure{"BadRiduzioneAfterTheNormalOrder",
                                    {{Pos_Ma, "54"}, {Pos_Mb, "54"}, {mag_N1, "B"}},
                                    {{ScenarioKey::riduzione, "0.875"}},
                                    "'0.875' is not a valid floating point value",
                                    {{ordine_Ma, "218"}, {ordine_Mb, "0"}, {mag_N1, "B"}}},
                      AdviceFailure{"BadMultiplierInTheLatePhase",
                                    {{Pos_Ma, "54"}, {giorno, "176"}},
                                    {{ScenarioKey::moltiplicatore, "3,5"}},
                                    "''3,5'' is not a valid integer value",
                                    {{ordine_Ma, "218"}}},
                      AdviceFailure{"BadStockInThePickerRule",
                                    {{Pos_Ma, "120,0"}, {mag_N1, "b"}},
                                    {},
                                    "''120,0'' is not a valid integer value",
                                    {{ordine_Ma, "0"}, {mag_N1, "b"}}},
                      AdviceFailure{"BadShopLeadTimeInThePickerRule",
                                    {{mag_N2, "B"}},
                                    {{ScenarioKey::viaggio_N2_Ma, "5,0"}},
                                    "''5,0'' is not a valid integer value",
                                    {{mag_N1, "A"}, {mag_N2, "B"}}},
                      AdviceFailure{"BadShopStock",
                                    {{Pos_N3, "lots"}, {Pos_N1, "18"}},
                                    {},
                                    "'lots' is not a valid floating point value",
                                    {{ordine_N1, "14"}, {ordine_N3, "0"}}},
                      // A fractional shop-1 lead time passes the deadline (money) and stops the picker rule (whole).
                      AdviceFailure{"FractionalLeadTimeInTheDeadline",
                                    {{Pos_Ma, "54"}, {giorno, "177"}},
                                    {{ScenarioKey::viaggio_N1_Ma, "5,5"}},
                                    "''5,5'' is not a valid integer value",
                                    {{ordine_Ma, "42"}}},  // 200 − 14 − 5,5 − 2,75 = 177,75
                      AdviceFailure{"FractionalLeadTimeInTheDeadlineTooLate",
                                    {{Pos_Ma, "54"}, {giorno, "178"}},
                                    {{ScenarioKey::viaggio_N1_Ma, "5,5"}},
                                    "''5,5'' is not a valid integer value",
                                    {{ordine_Ma, "0"}}},
                      AdviceFailure{"ReducedOrderOverflow",
                                    {{Pos_Ma, "54"}, {giorno, "176"}, {Qm_N1_Ma, "2147483647"}},
                                    {{ScenarioKey::moltiplicatore, "2"}},
                                    "Integer overflow",
                                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velisca
