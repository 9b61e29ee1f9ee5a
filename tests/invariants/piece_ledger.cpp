// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_ledger.hpp"

#include <array>

#include "model/nodes.hpp"

namespace velisca::test {

namespace {

// Keeps a second count of the pieces in the chain, so that a test can compare it with the board.
// The constructor takes the confirmed stocks as delivered, bookStep adds to that count from the
// board as it stood before the step, and piecesAccountedFor sums a board directly. Shops come
// first in the dispatch order, so a position below shops.size() means a shop.
constexpr std::array<NodeValues, 6> dispatchOrder = {shops[0].own, shops[1].own,      shops[2].own,
                                                     shops[3].own, warehouses[0].own, warehouses[1].own};

bool namesAWarehouse(const std::string& picker)
{
    return picker == "A" || picker == "a" || picker == "B" || picker == "b";
}

}  // namespace

PieceLedger::PieceLedger(const Board& confirmed)
{
    for (const NodeValues& node : allNodes) delivered_ += confirmed.whole(node.Pos);
}

bool PieceLedger::dispatches(const Board& board, std::size_t i)
{
    const NodeValues& node = dispatchOrder[i];
    if (board.whole(node.ordine) <= 0) return false;
    // The position is tested first, so shops is not indexed for the warehouses at 4 and 5.
    return i >= shops.size() || namesAWarehouse(board.text(shops[i].mag));
}

void PieceLedger::bookStep(const Board& before, std::size_t dispatched)
{
    for (std::size_t i = 0; i < dispatched; ++i) {
        if (!dispatches(before, i)) continue;
        const NodeValues& node = dispatchOrder[i];
        // A shop's order only moves pieces already counted in a warehouse; a warehouse's order
        // brings new ones in.
        if (i >= shops.size()) delivered_ += before.whole(node.ordine);
        // A shipment one day away arrives before the dispatch; any other is replaced.
        if (before.whole(node.gg) != 1) lost_ += before.whole(node.inv);
    }
}

std::int64_t piecesAccountedFor(const Board& board)
{
    std::int64_t pieces = board.whole(BoardKey::Ven_TN);
    for (const NodeValues& node : allNodes) pieces += std::int64_t{board.whole(node.Pos)} + board.whole(node.inv);
    return pieces;
}

}  // namespace velisca::test
