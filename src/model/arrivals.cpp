// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/checked_math.hpp"
#include "model/day_stages.hpp"

namespace velisca::dayStage {

namespace {

// A shipment counts down one day; when it reaches 0 days its pieces join the stock.
void receiveArrival(Board& board, const NodeValues& node, DayFacts& day)
{
    const std::int32_t days = board.whole(node.gg);
    if (days <= 0) return;  // nothing travels, or a slot that never counts down
    board.setWhole(node.gg, days - 1);
    if (days - 1 != 0) return;
    const std::int32_t stock = board.whole(node.Pos);
    const std::int32_t arriving = board.whole(node.inv);
    board.setWhole(node.Pos, checkedAdd(stock, arriving));
    board.setText(node.inv, "0");
    day.arrivati[DayFacts::at(node.node)] = arriving;
}

}  // namespace

void receiveArrivals(Game& game)
{
    for (const NodeValues& node : allNodes) receiveArrival(game.board, node, game.day);
}

}  // namespace velisca::dayStage
