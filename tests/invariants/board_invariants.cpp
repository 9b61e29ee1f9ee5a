// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_invariants.hpp"

#include <array>

#include "model/nodes.hpp"

namespace velisca::test {

namespace {

using enum BoardKey;

// Members not filled in by an initializer are value-initialized and so still hold some BoardKey.
// Loops must therefore stop at count and not at members.size().
struct Total {
    BoardKey total;
    std::array<BoardKey, 6> members;
    std::size_t count;
};
// Ric and Acq add up four keys each, while Ord and Mant also take Ma and Mb, which makes six. The
// count is typed by hand and must match the list beside it: too small and a member is left out of
// the sum, too large and a filler key is added.
constexpr std::array<Total, 4> totals = {{
    {Ric_TN, {Ric_N1, Ric_N2, Ric_N3, Ric_N4}, 4},
    {Acq_TN, {Acq_N1, Acq_N2, Acq_N3, Acq_N4}, 4},
    {Ord_TN, {Ord_Ma, Ord_Mb, Ord_N1, Ord_N2, Ord_N3, Ord_N4}, 6},
    {Mant_TN, {Mant_Ma, Mant_Mb, Mant_N1, Mant_N2, Mant_N3, Mant_N4}, 6},
}};

// These are the members of the four totals, without the totals themselves. Where totalsAreSums
// holds on both boards, a total cannot fall unless one of these does.
constexpr std::array<BoardKey, 20> moneyCounters = {Ord_Ma,  Ord_Mb,  Ord_N1,  Ord_N2,  Ord_N3,  Ord_N4, Mant_Ma,
                                                    Mant_Mb, Mant_N1, Mant_N2, Mant_N3, Mant_N4, Ric_N1, Ric_N2,
                                                    Ric_N3,  Ric_N4,  Acq_N1,  Acq_N2,  Acq_N3,  Acq_N4};

}  // namespace

::testing::AssertionResult stocksNotNegative(const Board& board)
{
    // A stock of exactly 0 passes. The first negative node ends the check, so the message names
    // only that one.
    for (const NodeValues& node : allNodes)
        if (board.whole(node.Pos) < 0)
            return ::testing::AssertionFailure() << board.name(node.Pos) << " is " << board.text(node.Pos);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult totalsAreSums(const Board& board)
{
    for (const Total& t : totals) {
        std::int64_t sum = 0;
        // Adding whole ticks keeps the comparison exact, with no rounding tolerance. Four members
        // of 2.5 give 4 x 25000 = 100000 ticks, and the total must hold exactly that.
        for (std::size_t i = 0; i < t.count; ++i) sum += board.money(t.members[i]).ticks();
        if (board.money(t.total).ticks() != sum)
            return ::testing::AssertionFailure() << board.name(t.total) << " is " << board.text(t.total)
                                                 << " but its members add up to " << sum << " ten-thousandths";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult countersDidNotFall(const Board& before, const Board& after)
{
    // An equal value passes, since a day without a purchase or a sale may leave a counter where it
    // was.
    for (BoardKey counter : moneyCounters)
        if (after.money(counter) < before.money(counter))
            return ::testing::AssertionFailure()
                   << before.name(counter) << " fell from " << before.text(counter) << " to " << after.text(counter);
    // These two count pieces, so they are read as whole numbers and not as money.
    for (BoardKey counter : {Ven_TN, Ven_F})
        if (after.whole(counter) < before.whole(counter))
            return ::testing::AssertionFailure()
                   << before.name(counter) << " fell from " << before.text(counter) << " to " << after.text(counter);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult piecesConserved(const Board& board, const PieceLedger& ledger)
{
    if (board.whole(Ven_F) != ledger.delivered())
        return ::testing::AssertionFailure()
               << "Ven_F is " << board.text(Ven_F) << ", the factory delivered " << ledger.delivered();
    const std::int64_t inChain = piecesAccountedFor(board);
    // The equation fails both when pieces vanish and when they are counted twice. With 100
    // delivered and 10 lost, exactly 90 must be found in the chain.
    if (inChain + ledger.lost() != ledger.delivered())
        return ::testing::AssertionFailure() << "delivered " << ledger.delivered() << ", lost to replaced shipments "
                                             << ledger.lost() << ", but stocks, in transit and sold make " << inChain;
    return ::testing::AssertionSuccess();
}

}  // namespace velisca::test
