// SPDX-License-Identifier: GPL-3.0-or-later
// Demand and sales, and no demand at all for a negative venditemax.
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/new_game.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

// Plays days with different settings of TipoVendite and venditemax and checks the demand shown for
// the four shops, their stocks and the total sold in Ven_TN. Each step first settles the demand,
// by copying venditemax, by drawing a number or by keeping the previous text, and then sells as
// much of it as the stock allows. The random generator is seeded apart from the game, so tests
// that depend on its draws seed it themselves, and a new game does not rewind it.
constexpr std::array<BoardKey, 4> demands = {Ven_N1, Ven_N2, Ven_N3, Ven_N4};
constexpr std::array<BoardKey, 4> shopStocks = {Pos_N1, Pos_N2, Pos_N3, Pos_N4};

struct Demand : GameFixture {
    void SetUp() override { confirmDefault(); }
    void step() { calcoloClick(game); }
    // Returns the texts, not numbers, so that "04" and "4" count as different.
    std::vector<std::string> demandTexts() const
    {
        std::vector<std::string> t;
        for (BoardKey k : demands) t.push_back(game.board.text(k));
        return t;
    }
};

// Stocks of 20 last five days at 4 a day, for 4 x 20 = 80 pieces in all. On the sixth day the
// demand still shows 4, but nothing is sold and the total stands still.
TEST_F(Demand, FixedDemandSellsVenditemaxUntilTheStockIsGone)
{
    for (int day = 1; day <= 5; ++day) step();
    for (BoardKey k : shopStocks) EXPECT_EQ(text(k), "0");
    EXPECT_EQ(text(Ven_TN), "80");
    step();
    EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "4")));
    for (BoardKey k : shopStocks) EXPECT_EQ(text(k), "0");
    EXPECT_EQ(text(Ven_TN), "80");
}

TEST_F(Demand, FixedDemandCopiesTheTextOfVenditemax)
{
    set(ScenarioKey::venditemax, "04");
    step();
    EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "04")));
    EXPECT_EQ(text(Pos_N1), "16");
    EXPECT_EQ(text(Ven_TN), "16");
}

// Input stock and demand, then the stock and total expected after one step. PrintTo gives
// GoogleTest a readable form of the case for its output.
struct SaleCase {
    std::string stock, demand, newStock, soldTotal;
    friend void PrintTo(const SaleCase& c, std::ostream* os) { *os << "stock " << c.stock << ", demand " << c.demand; }
};

class SaleRule : public Demand, public ::testing::WithParamInterface<SaleCase> {};

// The other three shops are emptied, so Ven_TN shows the sale of shop 2 alone. Stock 3 against
// demand 4 sells 3, while the demand shown stays 4.
TEST_P(SaleRule, SellsTheSmallerOfDemandAndStock)
{
    const SaleCase& c = GetParam();
    set(ScenarioKey::venditemax, c.demand);
    for (BoardKey k : shopStocks) set(k, "0");
    set(Pos_N2, c.stock);
    step();
    EXPECT_EQ(text(Ven_N2), c.demand);
    EXPECT_EQ(text(Pos_N2), c.newStock);
    EXPECT_EQ(text(Ven_TN), c.soldTotal);
}

INSTANTIATE_TEST_SUITE_P(Sales, SaleRule,
                         ::testing::Values(SaleCase{"3", "4", "0", "3"}, SaleCase{"4", "4", "0", "4"},
                                           SaleCase{"5", "4", "1", "4"}, SaleCase{"0", "0", "0", "0"},
                                           SaleCase{"0", "4", "0", "0"}));

// venditemax is read after the dispatch and before the first sale, so the day and the shipment
// stand while the four stocks are untouched.
TEST_F(Demand, AVenditemaxThatIsNoWholeNumberStopsBeforeAnyShopSells)
{
    set(ScenarioKey::venditemax, "4,5");
    set(ordine_N1, "10");
    EXPECT_EQ(errorOf([&] { step(); }), "''4,5'' is not a valid integer value");
    EXPECT_EQ(text(giorno), "1");
    EXPECT_EQ(text(inv_N1), "10");  // dispatch stays done
    for (BoardKey k : shopStocks) EXPECT_EQ(text(k), "20");
    EXPECT_EQ(text(Ven_TN), "0");
}

class NegativeVenditemax : public Demand, public ::testing::WithParamInterface<const char*> {};

// Without this rule the fixed kind would copy "-3" as the demand, and the drawn kinds would have
// no range from 0 to draw in.
TEST_P(NegativeVenditemax, GivesNoDemandWhateverTheKind)
{
    set(ScenarioKey::TipoVendite, GetParam());
    set(ScenarioKey::venditemax, "-3");
    demandGenerator::seed(5);
    step();
    EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "0")));
    for (BoardKey k : shopStocks) EXPECT_EQ(text(k), "20");
    EXPECT_EQ(text(Ven_TN), "0");
}

INSTANTIATE_TEST_SUITE_P(Mended, NegativeVenditemax, ::testing::Values("fisse", "variabili", "casuali"));

class DrawnDemand : public Demand, public ::testing::WithParamInterface<const char*> {};

// Stocks of 100000 never limit a sale, since 60 days need at most 240 pieces a shop; the total
// sold must therefore equal the sum of the demands. The set proves that both ends, 0 and 4, can be
// drawn.
TEST_P(DrawnDemand, LiesFromZeroToVenditemaxAndTakesEveryValue)
{
    set(ScenarioKey::TipoVendite, GetParam());
    set(ScenarioKey::durata, "1000");
    for (BoardKey k : shopStocks) set(k, "100000");
    demandGenerator::seed(11);
    std::set<std::string> seen;
    long sold = 0;
    for (int day = 1; day <= 60; ++day) {
        step();
        for (BoardKey k : demands) {
            seen.insert(text(k));
            sold += std::stol(text(k));
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(text(Ven_TN), std::to_string(sold));
}

TEST_P(DrawnDemand, IsZeroWhenVenditemaxIsZero)
{
    set(ScenarioKey::TipoVendite, GetParam());
    set(ScenarioKey::venditemax, "0");
    for (int day = 1; day <= 10; ++day) {
        step();
        EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "0")));
    }
    EXPECT_EQ(text(Ven_TN), "0");
}

INSTANTIATE_TEST_SUITE_P(Sales, DrawnDemand, ::testing::Values("variabili", "casuali"));

// Both runs need a fresh game and the same seed before their first step. Eight days of four shops
// are compared in order.
TEST_F(Demand, AVariableRunRepeatsFromTheSameSeed)
{
    std::vector<std::vector<std::string>> runs[2];
    for (auto& run : runs) {
        newGame(game);
        set(ScenarioKey::TipoVendite, "variabili");
        confirmDefault();
        demandGenerator::seed(42);
        for (int day = 1; day <= 8; ++day) {
            step();
            run.push_back(demandTexts());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Only "variabili" and "casuali" days draw: a fixed day or a day of an unknown kind leaves the
// generator where it was.
class NoDraw : public Demand, public ::testing::WithParamInterface<const char*> {};

// The first run draws on its first day. The second puts a day without drawing in front, then draws
// from the same seed. Had that day used up a number, the next draws would start further on in the
// sequence.
TEST_P(NoDraw, LeavesTheGeneratorAlone)
{
    set(ScenarioKey::TipoVendite, "variabili");
    demandGenerator::seed(9);
    step();
    const auto straight = demandTexts();

    newGame(game);
    confirmDefault();
    set(ScenarioKey::TipoVendite, GetParam());
    demandGenerator::seed(9);
    step();
    set(ScenarioKey::TipoVendite, "variabili");
    step();
    EXPECT_EQ(demandTexts(), straight);
}

INSTANTIATE_TEST_SUITE_P(Sales, NoDraw, ::testing::Values("fisse", "Casuali", "Variabili"));

class UnknownKind : public Demand, public ::testing::WithParamInterface<const char*> {};

// The second day keeps demand 4 although venditemax is now 2, and the repeated demand is really
// sold: 20 - 4 - 4 = 12 in shop 1, and 2 x 16 = 32 in total.
TEST_P(UnknownKind, RepeatsThePreviousDemand)
{
    step();  // a fixed day: demand 4
    set(ScenarioKey::TipoVendite, GetParam());
    set(ScenarioKey::venditemax, "2");
    step();
    EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "4")));
    EXPECT_EQ(text(Pos_N1), "12");
    EXPECT_EQ(text(Ven_TN), "32");
}

// A new run starts with demand 0 on the board, so there is nothing to repeat but 0.
TEST_P(UnknownKind, SellsNothingInANewRun)
{
    set(ScenarioKey::TipoVendite, GetParam());
    for (int day = 1; day <= 3; ++day) step();
    EXPECT_EQ(demandTexts(), (std::vector<std::string>(4, "0")));
    EXPECT_EQ(text(Pos_N1), "20");
    EXPECT_EQ(text(Ven_TN), "0");
}

// The kind must match exactly: a capital letter or a trailing space is enough to make it unknown.
INSTANTIATE_TEST_SUITE_P(Sales, UnknownKind,
                         ::testing::Values("Fisse", "Casuali", "casuali ", "fisse ", "", "VARIABILI"));

}  // namespace
}  // namespace velisca
