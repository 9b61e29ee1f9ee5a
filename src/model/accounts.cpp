// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/checked_math.hpp"
#include "model/day_stages.hpp"
#include "model/holding_cost.hpp"

namespace velisca::dayStage {

namespace {

using enum BoardKey;
constexpr std::array<BoardKey, 4> revenues = {Ric_N1, Ric_N2, Ric_N3, Ric_N4};
constexpr std::array<BoardKey, 4> purchaseCosts = {Acq_N1, Acq_N2, Acq_N3, Acq_N4};
constexpr std::array<BoardKey, 6> orderCosts = {Ord_Ma, Ord_Mb, Ord_N1, Ord_N2, Ord_N3, Ord_N4};

template <std::size_t N>
Money total(const std::array<Money, N>& members)
{
    Money sum;
    for (Money member : members) sum += member;
    return sum;
}

// Each shop's counter grows by its pieces sold today times the price of a piece.
std::array<Money, 4> bookSales(Board& board, const std::array<BoardKey, 4>& counters, const DaySales& sold, Money perPiece)
{
    std::array<Money, 4> booked;
    for (std::size_t k = 0; k < counters.size(); ++k) {
        booked[k] = board.money(counters[k]) + perPiece.times(sold[k]);
        board.setMoney(counters[k], booked[k]);
    }
    return booked;
}

// Goods in transit towards a node are already its own.
std::array<Money, 6> bookHolding(Board& board, const AccountInputs& in)
{
    std::array<Money, 6> booked;
    for (std::size_t n = 0; n < allNodes.size(); ++n) {
        const NodeValues& node = allNodes[n];
        const std::int32_t inTransit = board.whole(node.inv);
        const std::int32_t owned = checkedAdd(inTransit, board.whole(node.Pos));
        booked[n] = holdingCostAfterDay(board.money(node.Mant), owned, in.C_scorte[n], in.C_pezzo, in.anno);
        board.setMoney(node.Mant, booked[n]);
    }
    return booked;
}

}  // namespace

AccountInputs readAccountInputs(const Game& game)
{
    const Scenario& scenario = game.scenario;
    AccountInputs in;
    in.R_pezzo = scenario.money(ScenarioKey::R_pezzo);
    in.C_pezzo = scenario.money(ScenarioKey::C_pezzo);
    in.anno = scenario.whole(ScenarioKey::anno);
    // A year of no days gives the holding charge no meaning.
    if (in.anno == 0) failDivisionByZero();
    for (std::size_t n = 0; n < allNodes.size(); ++n) in.C_scorte[n] = scenario.money(allNodes[n].C_scorte);
    return in;
}

// The totals are recomputed from their members every day, never accumulated on themselves.
void bookAccounts(Game& game, const AccountInputs& in, const DaySales& sold)
{
    Board& board = game.board;
    const Money revenue = total(bookSales(board, revenues, sold, in.R_pezzo));
    board.setMoney(Ric_TN, revenue);
    const Money purchases = total(bookSales(board, purchaseCosts, sold, in.C_pezzo));
    board.setMoney(Acq_TN, purchases);
    Money orders;
    for (BoardKey member : orderCosts) orders += board.money(member);
    board.setMoney(Ord_TN, orders);
    const Money holding = total(bookHolding(board, in));
    board.setMoney(Mant_TN, holding);

    const Money profit = revenue - purchases - orders - holding;
    game.day.profit = profit;
    game.day.profitBooked = true;
    board.setText(Profitto, profitText(profit));
}

}  // namespace velisca::dayStage
