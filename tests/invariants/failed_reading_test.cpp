// SPDX-License-Identifier: GPL-3.0-or-later
// Random runs in which, now and then, a text that does not convert is typed just before a day
// step: an order box, a lead time or an order cost of a node that ships, a price, a holding
// rate, anno or venditemax. The day step must stop where it reads that text and leave what the
// order of its writes explains: the day advanced, the nodes before the stop dispatched, the
// stopped node and those after it untouched but for their arrivals, nothing sold and nothing
// booked, and no piece gained or lost.
#include <gtest/gtest.h>

#include <random>

#include "board_invariants.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/nodes.hpp"
#include "random_runs.hpp"

namespace velisca::test {
namespace {

using enum BoardKey;

constexpr int runs = 1200;
constexpr std::size_t beforeTheSale = PieceLedger::dispatchingNodes;  // stops after every dispatch

constexpr std::array<NodeValues, 6> dispatchOrder = {shops[0].own, shops[1].own,      shops[2].own,
                                                     shops[3].own, warehouses[0].own, warehouses[1].own};

// A text typed where the game will read it, with the message its reading gives.
struct Fault {
    bool inScenario = false;
    ScenarioKey scenarioKey{};
    BoardKey boardKey{};
    std::string text;
    std::string message;
    std::size_t stopsAt = 0;  // position in the dispatch order, or beforeTheSale
};

std::string notWhole(std::string_view text) { return "''" + std::string(text) + "'' is not a valid integer value"; }
std::string notMoney(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

template <std::size_t N>
std::string pick(std::mt19937& rng, const std::array<std::string_view, N>& texts)
{
    return std::string(texts[static_cast<std::size_t>(uniform(rng, 0, N - 1))]);
}

std::optional<Supplier> pickedWarehouse(const Board& board, const ShopValues& shop)
{
    const std::string& picker = board.text(shop.mag);
    if (picker == "A" || picker == "a") return Supplier::Ma;
    if (picker == "B" || picker == "b") return Supplier::Mb;
    return std::nullopt;
}

// The warehouse's stock when shop i is served: after its arrival and the earlier shops' orders.
std::int32_t stockWhenServed(const Board& board, Supplier from, std::size_t i)
{
    const NodeValues& w = warehouse(from).own;
    std::int32_t stock = board.whole(w.Pos) + (board.whole(w.gg) == 1 ? board.whole(w.inv) : 0);
    for (std::size_t j = 0; j < i; ++j) {
        if (!PieceLedger::dispatches(board, j) || pickedWarehouse(board, shops[j]) != from) continue;
        const std::int32_t left = stock - board.whole(shops[j].own.ordine);
        stock = left > 0 ? left : 0;
    }
    return stock;
}

// A lead time or an order cost that does not convert, on the link of a node that ships today.
std::optional<Fault> faultOnALink(std::mt19937& rng, const Board& board)
{
    std::vector<std::size_t> shipping;
    for (std::size_t i = 0; i < dispatchOrder.size(); ++i) {
        if (!PieceLedger::dispatches(board, i)) continue;
        if (i < shops.size() && stockWhenServed(board, *pickedWarehouse(board, shops[i]), i) == 0) continue;
        shipping.push_back(i);
    }
    if (shipping.empty()) return std::nullopt;
    Fault f;
    f.inScenario = true;
    f.stopsAt = shipping[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(shipping.size()) - 1))];
    const bool leadTime = uniform(rng, 0, 1) == 0;
    if (f.stopsAt < shops.size()) {
        const ShopValues& shop = shops[f.stopsAt];
        const std::size_t from = at(*pickedWarehouse(board, shop));
        f.scenarioKey = leadTime ? shop.viaggio[from] : shop.C_ordine[from];
    } else {
        const WarehouseValues& w = warehouses[f.stopsAt - shops.size()];
        f.scenarioKey = leadTime ? w.Viaggio : w.C_ordine;
    }
    f.text = leadTime ? pick(rng, std::array<std::string_view, 3>{"5,5", "", "cinque"})
                      : pick(rng, std::array<std::string_view, 3>{"2.5", "", "euro"});
    f.message = leadTime ? notWhole(f.text) : notMoney(f.text);
    return f;
}

Fault randomFault(std::mt19937& rng, const Game& game)
{
    Fault f;
    switch (uniform(rng, 0, 4)) {
    case 0:
        if (auto onLink = faultOnALink(rng, game.board)) return *onLink;
        [[fallthrough]];
    case 1:
        f.stopsAt = static_cast<std::size_t>(uniform(rng, 0, 5));
        f.boardKey = dispatchOrder[f.stopsAt].ordine;
        f.text = pick(rng, std::array<std::string_view, 4>{"", "x", "12,5", "12 "});
        f.message = notWhole(f.text);
        return f;
    case 2: {
        constexpr std::array<ScenarioKey, 4> prices = {ScenarioKey::R_pezzo, ScenarioKey::C_pezzo,
                                                       ScenarioKey::C_scorte_N3, ScenarioKey::C_scorte_Mb};
        f.inScenario = true;
        f.scenarioKey = prices[static_cast<std::size_t>(uniform(rng, 0, 3))];
        f.text = pick(rng, std::array<std::string_view, 3>{"1.5", "", "abc"});
        f.message = notMoney(f.text);
        f.stopsAt = beforeTheSale;
        return f;
    }
    case 3:
        f.inScenario = true;
        f.scenarioKey = ScenarioKey::anno;
        f.text = pick(rng, std::array<std::string_view, 2>{"365,5", "0"});
        f.message = f.text == "0" ? std::string(messages::divisionByZero) : notWhole(f.text);
        f.stopsAt = beforeTheSale;
        return f;
    default:
        // A kind of demand that is none of the three never reads venditemax.
        if (game.scenario.text(ScenarioKey::TipoVendite) == "Fisse") return randomFault(rng, game);
        f.inScenario = true;
        f.scenarioKey = ScenarioKey::venditemax;
        f.text = "2,5";
        f.message = notWhole(f.text);
        f.stopsAt = beforeTheSale;
        return f;
    }
}

// Typing the fault's text gives back the text it replaced.
std::string type(Game& game, const Fault& f, std::string_view text)
{
    std::string replaced = f.inScenario ? game.scenario.text(f.scenarioKey) : game.board.text(f.boardKey);
    if (f.inScenario)
        game.scenario.setText(f.scenarioKey, text);
    else
        game.board.setText(f.boardKey, text);
    return replaced;
}

// The node's shipment slot after the day's arrival and nothing else.
::testing::AssertionResult onlyArrived(const Board& before, const Board& after, const NodeValues& node)
{
    const std::int32_t days = before.whole(node.gg);
    const std::string inv = days == 1 ? "0" : before.text(node.inv);
    const std::string gg = days > 0 ? std::to_string(days - 1) : before.text(node.gg);
    if (after.text(node.inv) != inv || after.text(node.gg) != gg || after.text(node.Ord) != before.text(node.Ord))
        return ::testing::AssertionFailure()
               << "the slot of " << before.name(node.Pos) << " went from " << before.text(node.inv) << "/"
               << before.text(node.gg) << " to " << after.text(node.inv) << "/" << after.text(node.gg);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult stoppedWhereItRead(const Board& before, const Board& after, const Fault& f)
{
    if (after.whole(giorno) != before.whole(giorno) + 1)
        return ::testing::AssertionFailure()
               << "giorno went from " << before.text(giorno) << " to " << after.text(giorno);
    for (std::size_t i = 0; i < dispatchOrder.size(); ++i) {
        const BoardKey box = dispatchOrder[i].ordine;
        const bool cleared = i < f.stopsAt && PieceLedger::dispatches(before, i);
        if (after.text(box) != (cleared ? std::string("0") : before.text(box)))
            return ::testing::AssertionFailure()
                   << before.name(box) << " went from " << before.text(box) << " to " << after.text(box);
        if (i >= f.stopsAt)
            if (auto slot = onlyArrived(before, after, dispatchOrder[i]); !slot) return slot;
    }
    for (BoardKey untouched : {Ven_TN,  Ric_N1,  Ric_N2,  Ric_N3,  Ric_N4,  Acq_N1, Acq_N2, Acq_N3, Acq_N4,  Mant_Ma,
                               Mant_Mb, Mant_N1, Mant_N2, Mant_N3, Mant_N4, Ric_TN, Acq_TN, Ord_TN, Mant_TN, Profitto})
        if (after.text(untouched) != before.text(untouched))
            return ::testing::AssertionFailure() << before.name(untouched) << " was booked: " << before.text(untouched)
                                                 << " became " << after.text(untouched);
    if (f.stopsAt < beforeTheSale)
        for (const ShopValues& shop : shops)
            if (after.text(shop.Ven) != before.text(shop.Ven))
                return ::testing::AssertionFailure() << "the demand was set before the dispatch stopped";
    return ::testing::AssertionSuccess();
}

// With fixed demand the day's demand is the text of venditemax, written before the sale stops.
::testing::AssertionResult fixedDemandWritten(const Game& game, const Fault& f)
{
    if (f.stopsAt != beforeTheSale || game.scenario.text(ScenarioKey::TipoVendite) != "fisse")
        return ::testing::AssertionSuccess();
    const std::string& most = game.scenario.text(ScenarioKey::venditemax);
    const std::string expected = most.starts_with('-') ? "0" : most;
    for (const ShopValues& shop : shops)
        if (game.board.text(shop.Ven) != expected)
            return ::testing::AssertionFailure()
                   << game.board.name(shop.Ven) << " is " << game.board.text(shop.Ven) << ", venditemax " << most;
    return ::testing::AssertionSuccess();
}

TEST(FailedReadings, StopTheDayWhereTheTextIsRead)
{
    std::mt19937 rng(4242);
    demandGenerator::seed(11);
    int faults = 0;
    int pressedAgain = 0;
    const auto playDay = [&](RandomRun& run, std::int32_t& day) {
        Game& game = run.game;
        randomOrders(rng, game.board);
        if (uniform(rng, 0, 2) != 0) {
            const Board before = game.board;
            calcoloClick(game);
            run.ledger.bookStep(before);
            ASSERT_TRUE(countersDidNotFall(before, game.board));
            ASSERT_TRUE(piecesConserved(game.board, run.ledger));
            return;
        }
        const Fault fault = randomFault(rng, game);
        SCOPED_TRACE(::testing::Message() << "text '" << fault.text << "', expected " << fault.message);
        const std::string good = type(game, fault, fault.text);
        // Pressed once more while the text stays, the day advances again and stops at the same read.
        const int presses = day < run.durata && uniform(rng, 0, 3) == 0 ? 2 : 1;
        for (int press = 0; press < presses; ++press, ++day) {
            const Board before = game.board;
            try {
                calcoloClick(game);
                FAIL() << "the day step did not stop";
            } catch (const GameError& error) {
                ASSERT_EQ(error.what(), fault.message);
            }
            run.ledger.bookStep(before, fault.stopsAt);
            ASSERT_TRUE(stoppedWhereItRead(before, game.board, fault));
            ASSERT_TRUE(fixedDemandWritten(game, fault));
            ASSERT_TRUE(stocksNotNegative(game.board));
            ASSERT_TRUE(piecesConserved(game.board, run.ledger));
        }
        --day;
        pressedAgain += presses - 1;
        ++faults;
        type(game, fault, good);
    };
    playRandomRuns(rng, runs, playDay, [](RandomRun&, int) {});
    EXPECT_GT(faults, runs * 2);
    EXPECT_GT(pressedAgain, runs / 4);
}

}  // namespace
}  // namespace velisca::test
