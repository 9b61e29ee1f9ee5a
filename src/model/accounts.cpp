#include "model/checked_math.hpp"
#include "model/day_stages.hpp"
#include "model/holding_cost.hpp"

namespace velisca::dayStage {

namespace {

using enum BoardKey;
constexpr std::array<BoardKey, 4> revenues = {Ric_N1, Ric_N2, Ric_N3, Ric_N4};
constexpr std::array<BoardKey, 4> purchaseCosts = {Acq_N1, Acq_N2, Acq_N3, Acq_N4};
constexpr std::array<BoardKey, 6> orderCosts = {Ord_Ma, Ord_Mb, Ord_N1, Ord_N2, Ord_N3, Ord_N4};
constexpr std::array<BoardKey, 6> holdingCosts = {Mant_N1, Mant_N2, Mant_N3, Mant_N4, Mant_Ma, Mant_Mb};

template <std::size_t N>
void writeTotal(Board& board, BoardKey total, const std::array<BoardKey, N>& members)
{
    Money sum;
    for (BoardKey member : members) sum += board.money(member);
    board.setMoney(total, sum);
}

// Each shop's counter grows by its pieces sold today times the price of a piece.
void bookSales(Board& board, const std::array<BoardKey, 4>& counters, const DaySales& sold, Money perPiece)
{
    for (std::size_t k = 0; k < counters.size(); ++k)
        board.setMoney(counters[k], board.money(counters[k]) + perPiece.times(sold[k]));
}

// Goods in transit towards a node are already its own.
void bookHolding(Board& board, const AccountInputs& in)
{
    for (std::size_t n = 0; n < allNodes.size(); ++n) {
        const NodeValues& node = allNodes[n];
        const std::int32_t inTransit = board.whole(node.inv);
        const std::int32_t owned = checkedAdd(inTransit, board.whole(node.Pos));
        board.setMoney(node.Mant, holdingCostAfterDay(board.money(node.Mant), owned, in.C_scorte[n], in.C_pezzo, in.anno));
    }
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

void bookAccounts(Game& game, const AccountInputs& in, const DaySales& sold)
{
    Board& board = game.board;
    bookSales(board, revenues, sold, in.R_pezzo);
    writeTotal(board, Ric_TN, revenues);
    bookSales(board, purchaseCosts, sold, in.C_pezzo);
    writeTotal(board, Acq_TN, purchaseCosts);
    writeTotal(board, Ord_TN, orderCosts);
    bookHolding(board, in);
    writeTotal(board, Mant_TN, holdingCosts);

    Money profit = board.money(Ric_TN);
    for (BoardKey cost : {Acq_TN, Ord_TN, Mant_TN}) profit = profit - board.money(cost);
    board.setText(Profitto, profitText(profit));
}

}  // namespace velisca::dayStage
