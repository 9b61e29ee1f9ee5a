// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_scenario.hpp"

#include <array>

#include "advice/confirmation.hpp"
#include "model/nodes.hpp"

namespace velisca::test {

namespace {

using enum ScenarioKey;

// A money text of at most four decimals, comma-separated: "160", "2,5", "0,0125".
std::string moneyOf(std::mt19937& rng, int lowUnits, int highUnits)
{
    // Units and decimals are drawn apart, so the amount can pass highUnits by less than one: with
    // a limit of 200 the text may be "200,9999".
    std::string text = std::to_string(uniform(rng, lowUnits, highUnits));
    const int decimals = uniform(rng, 0, 4);
    if (decimals == 0) return text;
    text += ',';
    for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + uniform(rng, 0, 9));
    return text;
}

std::string wholeOf(std::mt19937& rng, int low, int high) { return std::to_string(uniform(rng, low, high)); }

}  // namespace

// The distribution is built anew for each call, so nothing but the generator carries state from
// one draw to the next.
int uniform(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Each draw moves the shared generator on, so adding, removing or reordering a line here changes
// the rest of the run for a given seed.
void randomScenario(std::mt19937& rng, Scenario& s)
{
    s.setText(durata, wholeOf(rng, 1, 40));
    s.setText(R_pezzo, moneyOf(rng, 0, 200));
    s.setText(C_pezzo, moneyOf(rng, 1, 150));
    // The year starts at 1 because the holding cost divides by it.
    s.setText(anno, wholeOf(rng, 1, 400));
    s.setText(venditemax, wholeOf(rng, 0, 12));
    // The capital letter makes "Fisse" the kind that is neither of the other two.
    constexpr std::array<std::string_view, 3> kinds = {"fisse", "variabili", "Fisse"};
    s.setText(TipoVendite, kinds[static_cast<std::size_t>(uniform(rng, 0, 2))]);
    for (const WarehouseValues& w : warehouses) {
        s.setText(w.C_ordine, moneyOf(rng, 0, 300));
        // Two digits from 10 to 99 give rates from 0,10 to 0,99, so a rate is never zero.
        s.setText(w.own.C_scorte, "0," + wholeOf(rng, 10, 99));
        s.setText(w.Viaggio, wholeOf(rng, 0, 25));
    }
    for (const ShopValues& shop : shops) {
        for (Supplier from : suppliers) {
            s.setText(shop.viaggio[at(from)], wholeOf(rng, 0, 10));
            s.setText(shop.C_ordine[at(from)], moneyOf(rng, 0, 10));
        }
        s.setText(shop.own.C_scorte, "0," + wholeOf(rng, 10, 99));
    }
    for (std::string_view stock : {"Pos_Ma", "Pos_Mb"}) s.setText(*s.find(stock), wholeOf(rng, 0, 300));
    for (std::string_view stock : {"Pos_N1", "Pos_N2", "Pos_N3", "Pos_N4"})
        s.setText(*s.find(stock), wholeOf(rng, 0, 40));
    s.setText(ScortaSicurezza, wholeOf(rng, 0, 30));
    s.setText(riduzione, "0," + wholeOf(rng, 0, 9));
    s.setText(moltiplicatore, wholeOf(rng, 1, 5));
}

void liveScenarioChanges(std::mt19937& rng, Scenario& s)
{
    if (uniform(rng, 0, 5) == 0) s.setText(venditemax, wholeOf(rng, -3, -1));
}

void randomOrders(std::mt19937& rng, Board& board)
{
    for (const NodeValues& node : allNodes) {
        // Rolls 0 to 4 leave the box alone and 5 to 9 type a new quantity. Only a 9 with a
        // positive quantity adds the zeros, so 12 becomes "0012".
        const int roll = uniform(rng, 0, 9);
        if (roll < 5) continue;  // the box keeps what it holds
        const int quantity = uniform(rng, node.node == Node::Ma || node.node == Node::Mb ? -5 : -2,
                                     node.node == Node::Ma || node.node == Node::Mb ? 150 : 40);
        board.setText(node.ordine, (roll == 9 && quantity > 0 ? "00" : "") + std::to_string(quantity));
    }
    // A and B stand twice to make them likelier; "C", one draw in seven, names no warehouse.
    constexpr std::array<std::string_view, 7> pickers = {"A", "B", "A", "B", "a", "b", "C"};
    for (const ShopValues& shop : shops)
        if (uniform(rng, 0, 3) == 0) board.setText(shop.mag, pickers[static_cast<std::size_t>(uniform(rng, 0, 6))]);
}

void startRandomRun(std::mt19937& rng, Game& game)
{
    randomScenario(rng, game.scenario);
    // The confirmation must come before the live changes, since those may type a negative
    // venditemax that the hints could not take.
    confermaClick(game);
    liveScenarioChanges(rng, game.scenario);
}

}  // namespace velisca::test
