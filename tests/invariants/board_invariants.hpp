// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "model/board.hpp"
#include "piece_ledger.hpp"

namespace velisca::test {

// What must hold on the board after every complete day step.

// No stock below 0 (for a run started with non-negative stocks).
::testing::AssertionResult stocksNotNegative(const Board& board);

// Ric_TN, Acq_TN, Ord_TN and Mant_TN are the sums of their members.
::testing::AssertionResult totalsAreSums(const Board& board);

// Order, holding, revenue and purchase counters, Ven_TN and Ven_F did not fall.
::testing::AssertionResult countersDidNotFall(const Board& before, const Board& after);

// Ven_F is what the ledger saw delivered, and every delivered piece is in stock, in transit,
// sold, or lost to a replaced shipment.
::testing::AssertionResult piecesConserved(const Board& board, const PieceLedger& ledger);

}  // namespace velisca::test
