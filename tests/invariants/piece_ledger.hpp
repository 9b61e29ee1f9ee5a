// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/board.hpp"

namespace velisca::test {

// The test's own count of the pieces in the chain, kept from the order boxes and shipment
// slots seen before each day step: what the factory has delivered (the initial stocks and
// every warehouse order dispatched) and what replaced shipments took out of the chain. A short
// warehouse ships what it has, so it loses no piece: the part of the order it cannot fill was
// never in the chain.
class PieceLedger {
public:
    // The nodes in the order the day step dispatches them: shops 1 to 4, then A and B.
    static constexpr std::size_t dispatchingNodes = 6;

    explicit PieceLedger(const Board& confirmed);

    // Books a day step that started from before and dispatched its first `dispatched` nodes
    // (all six for a complete step).
    void bookStep(const Board& before, std::size_t dispatched = dispatchingNodes);

    // Whether the node at position i of the dispatch order has an order that the day step
    // dispatches: a positive order, and for a shop a picker that names a warehouse.
    static bool dispatches(const Board& board, std::size_t i);

    std::int64_t delivered() const { return delivered_; }
    std::int64_t lost() const { return lost_; }

private:
    std::int64_t delivered_ = 0;
    std::int64_t lost_ = 0;
};

// Stocks, in transit and sold (Ven_TN) together.
std::int64_t piecesAccountedFor(const Board& board);

}  // namespace velisca::test
