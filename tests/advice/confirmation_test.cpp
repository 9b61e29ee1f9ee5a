// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation of the scenario and the order-quantity hints.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advice/confirmation.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Checks what a confirmation writes on the board and where it stops when a scenario text cannot be
// used. The tests type texts into the scenario, confirm, then read the stocks, Ven_F and the ten
// hints back as strings. Runs meant to succeed go through confirmDefault, while failing ones call
// confermaClick inside errorOf to catch the message. One parameterized suite shows how far the
// writes got before an error, the other which whole number each hint becomes. The remaining tests
// cover the board before any run, the scenario's defaults, and later changes or a second
// confirmation.
VELISCA_PRINT_CASES_BY_NAME

using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

// The order is the one in which a confirmation writes the hints: both Pos_Ma and Pos_Mb partners
// first, then the four shops ordering from A, then the same four from B. The failure cases depend
// on it, since a stop halfway must leave a filled prefix followed by "####".
constexpr std::array<BoardKey, 10> hintsInOrder = {Qm_Ma,    Qm_Mb,    Qm_N1_Ma, Qm_N2_Ma, Qm_N3_Ma,
                                                   Qm_N4_Ma, Qm_N1_Mb, Qm_N2_Mb, Qm_N3_Mb, Qm_N4_Mb};
constexpr std::array<BoardKey, 6> stocks = {Pos_Ma, Pos_Mb, Pos_N1, Pos_N2, Pos_N3, Pos_N4};

struct Confirmation : GameFixture {
    // Returns the texts in the order of hintsInOrder, so position i of an expected list belongs to
    // hintsInOrder[i].
    std::vector<std::string> hints() const
    {
        std::vector<std::string> texts;
        for (BoardKey k : hintsInOrder) texts.push_back(game.board.text(k));
        return texts;
    }
};

TEST_F(Confirmation, BeforeTheFirstRunTheBoardShowsItsInitialTexts)
{
    // The board starts with 100 here while the scenario holds 120, so a later "120" proves that
    // the confirmation copied the stock.
    EXPECT_EQ(text(Pos_Ma), "100");
    EXPECT_EQ(text(Pos_Mb), "100");
    for (BoardKey k : {Pos_N1, Pos_N2, Pos_N3, Pos_N4}) EXPECT_EQ(text(k), "20");
    // "####" marks a hint not yet written; the failure cases use it to tell untouched hints from
    // computed ones, including a computed "0".
    for (BoardKey k : hintsInOrder) EXPECT_EQ(text(k), "####");
    EXPECT_EQ(text(Profitto), "#####,##");
    for (BoardKey k : {mag_N1, mag_N2, mag_N3, mag_N4}) EXPECT_EQ(text(k), "A");
    for (BoardKey k : {giorno, Ven_F, inv_Ma, gg_N4, ordine_N1, Ord_Mb, Mant_N2, Ven_N3, Ric_N4, Acq_N1, Ven_TN, Ric_TN,
                       Acq_TN, Ord_TN, Mant_TN})
        EXPECT_EQ(text(k), "0");
}

TEST_F(Confirmation, TheDefaultScenarioStartsARun)
{
    confirmDefault();
    EXPECT_EQ(text(Pos_Ma), "120");
    EXPECT_EQ(text(Pos_Mb), "120");
    for (BoardKey k : {Pos_N1, Pos_N2, Pos_N3, Pos_N4}) EXPECT_EQ(text(k), "20");
    // Ven_F is the sum of the six stocks: 120 + 120 + 4 * 20 = 320.
    EXPECT_EQ(text(Ven_F), "320");
    EXPECT_EQ(hints(), (std::vector<std::string>{"218", "218", "14", "14", "14", "14", "14", "14", "14", "14"}));
    // Nothing else is taken over.
    EXPECT_EQ(text(giorno), "0");
    EXPECT_EQ(text(Profitto), "#####,##");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Confirmation, StocksArriveAsCopiedTexts)
{
    set(ScenarioKey::Pos_N1, "020");
    confirmDefault();
    // The leading zero survives because the text itself is copied, not a number written out again.
    // The sum still counts it as 20.
    EXPECT_EQ(text(Pos_N1), "020");
    EXPECT_EQ(text(Ven_F), "320");
}

TEST_F(Confirmation, AFractionalStockPassesAndEndsVenFInAFraction)
{
    set(ScenarioKey::Pos_N1, "20,5");
    confirmDefault();
    EXPECT_EQ(text(Pos_N1), "20,5");
    // The decimal separator is a comma both when read and when written: 120 + 120 + 20,5 + 3 * 20
    // = 320,5. The confirmation reads stocks as floating point, so a fraction is no error at this
    // stage.
    EXPECT_EQ(text(Ven_F), "320,5");
}

// A failing confirmation: the stocks are copied first, Ven_F and hints follow in their order.
struct FailureCase {
    const char* name;
    std::vector<std::pair<ScenarioKey, std::string>> typed;
    std::string message;
    // False when a stock itself cannot be read, because the sum is then never finished and Ven_F
    // keeps its initial "0".
    bool venFWritten;
    std::vector<std::string> hints;  // the ten hint texts after the failure
};

class ConfirmationFailure : public Confirmation, public ::testing::WithParamInterface<FailureCase> {};

// Expected when the failure comes before the first hint is stored: all ten keep the board's
// initial text.
const std::vector<std::string> noHints(10, "####");

TEST_P(ConfirmationFailure, StopsAtTheFailingReadWithTheEarlierWritesKept)
{
    const FailureCase& c = GetParam();
    set(ScenarioKey::Pos_Ma, "130");  // so that a copy of the stocks is seen
    // Applied after the 130 above, so a case that typed Pos_Ma would replace it and break the
    // checks on Pos_Ma and Ven_F below.
    for (const auto& [key, t] : c.typed) set(key, t);
    // Calls confermaClick directly because the exception's message is what is compared.
    EXPECT_EQ(errorOf([&] { confermaClick(game); }), c.message);
    EXPECT_EQ(text(Pos_Ma), "130");
    // 120 is the scenario's value and 100 the board's initial one, so this shows that the copying
    // went on past the first stock, even in the cases where a later stock is unreadable.
    EXPECT_EQ(text(Pos_Mb), "120");
    // With Pos_Ma at 130 the sum is 130 + 120 + 4 * 20 = 330.
    EXPECT_EQ(text(Ven_F), c.venFWritten ? "330" : "0");
    EXPECT_EQ(hints(), c.hints);
}

// Cases with two bad values fix the reading order: the message must name the one read first. Zeros
// separate two errors: a nonzero value over zero is a division by zero, while zero over zero is an
// invalid operation, as is the root of a negative number. HugeHint gives 3 * 9e14 * 4 * 9e14 /
// (0,0001 * 0,0001) = 9,72e38, whose root of about 3,1e19 exceeds a signed 64-bit integer. Partly
// filled lists show which hint failed: ZeroRateOfShop3 stops at the fifth, Qm_N3_Ma.
INSTANTIATE_TEST_SUITE_P(
    Confirmation, ConfirmationFailure,
    ::testing::Values(
        FailureCase{
            "LettersInAStock", {{ScenarioKey::Pos_N2, "abc"}}, "'abc' is not a valid floating point value", false, noHints},
        FailureCase{
            "APointInAStock", {{ScenarioKey::Pos_N4, "2.0"}}, "'2.0' is not a valid floating point value", false, noHints},
        FailureCase{"TheFirstBadStockIsNamed",
                    {{ScenarioKey::Pos_N3, "b1"}, {ScenarioKey::Pos_N4, "b2"}},
                    "'b1' is not a valid floating point value",
                    false,
                    noHints},
        FailureCase{"VenditemaxIsReadBeforeTheFirstHint",
                    {{ScenarioKey::venditemax, "v"}, {ScenarioKey::C_ordine_Ma, "k"}},
                    "'v' is not a valid floating point value",
                    true,
                    noHints},
        FailureCase{"OrderCostIsReadBeforeHoldingRate",
                    {{ScenarioKey::C_ordine_Ma, "k"}, {ScenarioKey::C_scorte_Ma, "h"}},
                    "'k' is not a valid floating point value",
                    true,
                    noHints},
        FailureCase{"HoldingRateIsReadBeforePieceCost",
                    {{ScenarioKey::C_scorte_Ma, "h"}, {ScenarioKey::C_pezzo, "p"}},
                    "'h' is not a valid floating point value",
                    true,
                    noHints},
        FailureCase{"PieceCostIsReadBeforeYear",
                    {{ScenarioKey::C_pezzo, "p"}, {ScenarioKey::anno, "y"}},
                    "'p' is not a valid floating point value",
                    true,
                    noHints},
        FailureCase{"ZeroPieceCost", {{ScenarioKey::C_pezzo, "0"}}, "Floating point division by zero", true, noHints},
        FailureCase{"NegativeYear", {{ScenarioKey::anno, "-365"}}, "Invalid floating point operation", true, noHints},
        FailureCase{
            "NegativeVenditemax", {{ScenarioKey::venditemax, "-4"}}, "Invalid floating point operation", true, noHints},
        FailureCase{
            "EmptyVenditemax", {{ScenarioKey::venditemax, ""}}, "'' is not a valid floating point value", true, noHints},
        FailureCase{
            "PointInPieceCost", {{ScenarioKey::C_pezzo, "70.0"}}, "'70.0' is not a valid floating point value", true, noHints},
        FailureCase{
            "ZeroHoldingRateOfA", {{ScenarioKey::C_scorte_Ma, "0"}}, "Floating point division by zero", true, noHints},
        FailureCase{"ZeroYear", {{ScenarioKey::anno, "0"}}, "Floating point division by zero", true, noHints},
        FailureCase{"ZeroYearAndZeroRate",
                    {{ScenarioKey::anno, "0"}, {ScenarioKey::C_scorte_Ma, "0"}},
                    "Invalid floating point operation",
                    true,
                    noHints},
        FailureCase{"ZeroRateAndZeroOrderCost",
                    {{ScenarioKey::C_scorte_Ma, "0"}, {ScenarioKey::C_ordine_Ma, "0"}},
                    "Invalid floating point operation",
                    true,
                    noHints},
        FailureCase{"ZeroRateAndZeroDemand",
                    {{ScenarioKey::C_scorte_Ma, "0"}, {ScenarioKey::venditemax, "0"}},
                    "Invalid floating point operation",
                    true,
                    noHints},
        FailureCase{
            "NegativeOrderCost", {{ScenarioKey::C_ordine_Ma, "-160"}}, "Invalid floating point operation", true, noHints},
        FailureCase{"NegativeRateOfB",
                    {{ScenarioKey::C_scorte_Mb, "-0,21"}},
                    "Invalid floating point operation",
                    true,
                    {"218", "####", "####", "####", "####", "####", "####", "####", "####", "####"}},
        FailureCase{"ZeroRateOfShop3",
                    {{ScenarioKey::C_scorte_N3, "0"}},
                    "Floating point division by zero",
                    true,
                    {"218", "218", "14", "14", "####", "####", "####", "####", "####", "####"}},
        FailureCase{"BadOrderCostFromB",
                    {{ScenarioKey::C_ordine_N2_Mb, "x"}},
                    "'x' is not a valid floating point value",
                    true,
                    {"218", "218", "14", "14", "14", "14", "14", "####", "####", "####"}},
        FailureCase{"HugeHint",
                    {{ScenarioKey::C_ordine_Ma, "900000000000000"},
                     {ScenarioKey::C_scorte_Ma, "0,0001"},
                     {ScenarioKey::C_pezzo, "0,0001"},
                     {ScenarioKey::anno, "900000000000000"}},
                    "Invalid floating point operation",
                    true,
                    noHints}),
    [](const auto& info) { return std::string(info.param.name); });

struct HintCase {
    const char* name;
    std::vector<std::pair<ScenarioKey, std::string>> typed;
    std::vector<std::string> hints;
};

class Hints : public Confirmation, public ::testing::WithParamInterface<HintCase> {};

// The root is cut, not rounded: with a venditemax of 4,5 the first hint's root is about 231,6 and
// the text is "231".
TEST_P(Hints, AreTheWholePartOfTheRoot)
{
    for (const auto& [key, t] : GetParam().typed) set(key, t);
    confirmDefault();
    EXPECT_EQ(hints(), GetParam().hints);
}

// The expected numbers follow from the scenario's values. A shop's radicand is order cost *
// venditemax * anno / (rate * C_pezzo): 2,5 * 4 * 365 / (0,25 * 70) = 208,57, root 14,4, text
// "14". For Qm_Ma and Qm_Mb the product is taken three times: 3 * 160 * 4 * 365 / (0,21 * 70) =
// 47673, root 218,3. At 21175 days a shop's radicand is exactly 12100, yet the text is "109" and
// not "110", because rounding on the way lands just below the root. Reordering the arithmetic can
// therefore change these texts.
INSTANTIATE_TEST_SUITE_P(
    Hints, Hints,
    ::testing::Values(
        HintCase{"ZeroDemand", {{ScenarioKey::venditemax, "0"}}, std::vector<std::string>(10, "0")},
        HintCase{"ZeroOrderCostFromAToShop1",
                 {{ScenarioKey::C_ordine_N1_Ma, "0"}},
                 {"218", "218", "0", "14", "14", "14", "14", "14", "14", "14"}},
        HintCase{"ZeroFactoryOrderCost",
                 {{ScenarioKey::C_ordine_Mb, "0"}},
                 {"218", "0", "14", "14", "14", "14", "14", "14", "14", "14"}},
        HintCase{"FractionalVenditemaxIsAcceptedHere",
                 {{ScenarioKey::venditemax, "4,5"}},
                 {"231", "231", "15", "15", "15", "15", "15", "15", "15", "15"}},
        HintCase{"VenditemaxFive",
                 {{ScenarioKey::venditemax, "5"}},
                 {"244", "244", "16", "16", "16", "16", "16", "16", "16", "16"}},
        HintCase{"OtherOrderCostFromBChangesOnlyThatHint",
                 {{ScenarioKey::C_ordine_N1_Mb, "10"}},
                 {"218", "218", "14", "14", "14", "14", "28", "14", "14", "14"}},
        HintCase{"OtherShopRateChangesBothHintsOfThatShop",
                 {{ScenarioKey::C_scorte_N2, "1"}},
                 {"218", "218", "14", "7", "14", "14", "14", "7", "14", "14"}},
        // Radicands that are exact squares: the stated evaluation order decides.
        HintCase{"ExactSquareKeptAt343Days",
                 {{ScenarioKey::anno, "343"}, {ScenarioKey::C_ordine_Ma, "0"}, {ScenarioKey::C_ordine_Mb, "0"}},
                 {"0", "0", "14", "14", "14", "14", "14", "14", "14", "14"}},
        HintCase{"ExactSquareOneLessAt21175Days",
                 {{ScenarioKey::anno, "21175"}, {ScenarioKey::C_ordine_Ma, "0"}, {ScenarioKey::C_ordine_Mb, "0"}},
                 {"0", "0", "109", "109", "109", "109", "109", "109", "109", "109"}},
        HintCase{"ExactSquareKeptForAWarehouse",
                 {{ScenarioKey::anno, "49"}, {ScenarioKey::C_ordine_N1_Ma, "0"}},
                 {"80", "80", "0", "5", "5", "5", "5", "5", "5", "5"}},
        HintCase{"ExactSquareOneLessForAWarehouse",
                 {{ScenarioKey::anno, "30625"}, {ScenarioKey::C_ordine_N1_Ma, "0"}},
                 {"1999", "1999", "0", "132", "132", "132", "132", "132", "132", "132"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Confirmation, TheScenarioHoldsItsFortyOneDefaults)
{
    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"durata", "200"},         {"R_pezzo", "100"},        {"C_pezzo", "70"},         {"anno", "365"},
        {"venditemax", "4"},       {"TipoVendite", "fisse"},  {"C_ordine_Ma", "160"},    {"C_ordine_Mb", "160"},
        {"C_scorte_Ma", "0,21"},   {"C_scorte_Mb", "0,21"},   {"Viaggio_Ma", "14"},      {"Viaggio_Mb", "20"},
        {"Pos_Ma", "120"},         {"Pos_Mb", "120"},         {"viaggio_N1_Ma", "5"},    {"viaggio_N2_Ma", "5"},
        {"viaggio_N3_Ma", "5"},    {"viaggio_N4_Ma", "5"},    {"viaggio_N1_Mb", "8"},    {"viaggio_N2_Mb", "8"},
        {"viaggio_N3_Mb", "8"},    {"viaggio_N4_Mb", "8"},    {"C_ordine_N1_Ma", "2,5"}, {"C_ordine_N2_Ma", "2,5"},
        {"C_ordine_N3_Ma", "2,5"}, {"C_ordine_N4_Ma", "2,5"}, {"C_ordine_N1_Mb", "2,5"}, {"C_ordine_N2_Mb", "2,5"},
        {"C_ordine_N3_Mb", "2,5"}, {"C_ordine_N4_Mb", "2,5"}, {"C_scorte_N1", "0,25"},   {"C_scorte_N2", "0,25"},
        {"C_scorte_N3", "0,25"},   {"C_scorte_N4", "0,25"},   {"Pos_N1", "20"},          {"Pos_N2", "20"},
        {"Pos_N3", "20"},          {"Pos_N4", "20"},          {"ScortaSicurezza", "18"}, {"riduzione", "0,875"},
        {"moltiplicatore", "3"}};
    // Catches a row lost or doubled while editing the table, which the loop below would not
    // notice.
    ASSERT_EQ(defaults.size(), 41u);
    for (const auto& [name, t] : defaults) {
        const auto key = scenario().find(name);
        // Must stop the test here, since dereferencing an empty optional in the next check is
        // undefined.
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(scenario().text(*key), t) << name;
    }
    EXPECT_TRUE(scenario().editable());
    // Item 0 of the list is the one whose text is "fisse", so text and selection agree from the
    // start.
    EXPECT_EQ(scenario().selectedItem(ScenarioKey::TipoVendite), 0);
}

TEST_F(Confirmation, HintsAreNotRecomputedWhenTheScenarioChangesLater)
{
    confirmDefault();
    set(ScenarioKey::C_pezzo, "80");
    set(ScenarioKey::venditemax, "0");
    // A venditemax of 0 would turn all ten into "0" if the hints followed the scenario, so the old
    // values prove that only a confirmation computes them.
    EXPECT_EQ(hints(), (std::vector<std::string>{"218", "218", "14", "14", "14", "14", "14", "14", "14", "14"}));
}

TEST_F(Confirmation, AFailedConfirmationCanBeRepeatedOnceCorrected)
{
    set(ScenarioKey::Pos_N2, "abc");
    // errorOf returns "<no error>" when nothing is thrown, so this only asks that some error came.
    EXPECT_NE(errorOf([&] { confermaClick(game); }), "<no error>");
    // The unreadable text has already reached the board, because the copy comes before the
    // reading. The second confirmation has to overwrite it.
    EXPECT_EQ(text(Pos_N2), "abc");
    set(ScenarioKey::Pos_N2, "20");
    confirmDefault();
    EXPECT_EQ(text(Pos_N2), "20");
    EXPECT_EQ(text(Ven_F), "320");
    // Qm_N4_Mb is the last hint written, so its value shows that the repeated confirmation ran to
    // the end.
    EXPECT_EQ(text(Qm_N4_Mb), "14");
}

}  // namespace
}  // namespace velisca
