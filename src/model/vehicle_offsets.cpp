// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/vehicle_offsets.hpp"

#include <cmath>

#include "model/checked_math.hpp"
#include "model/day_stages.hpp"

namespace velisca {

namespace {

// Positions are computed in extended precision (64-bit significand), division first.
int offsetAlong(const Board& board, BoardKey daysLeft, std::int32_t leadTime, int trackLength)
{
    if (leadTime <= 0) return 0;
    // Negative when more days are left than the lead time, as after the picker moves to a shorter
    // link: 5 − 8 = −3, and on a track of 100 the offset is 20 × −3 = −60.
    const std::int32_t travelled = checkedSub(leadTime, board.whole(daysLeft));
    const long double share = static_cast<long double>(trackLength) / static_cast<long double>(leadTime);
    // With length 300, lead time 14 and 4 days left, 21.43 × 10 gives about 214.29, so 214.
    // Multiplying first would round differently and could move the truncated pixel.
    const long double offset = std::trunc(share * static_cast<long double>(travelled));
    // Checked before the cast, because converting a floating value outside the range of int is
    // undefined.
    if (offset < static_cast<long double>(INT32_MIN) || offset > static_cast<long double>(INT32_MAX))
        failIntegerOverflow();
    return static_cast<int>(offset);
}

// Null for a warehouse, which is how vehicleOffset tells the two kinds of node apart.
const ShopValues* shopOf(Node node)
{
    for (const ShopValues& shop : shops)
        if (shop.own.node == node) return &shop;
    return nullptr;
}

}  // namespace

int vehicleOffset(const Scenario& scenario, const Board& board, Node node, int trackLength)
{
    const NodeValues& values = nodeValues(node);
    if (board.whole(values.inv) < 1) return 0;

    if (const ShopValues* shop = shopOf(node)) {
        for (Supplier s : suppliers)
            if (picks(board, shop->mag, s))
                return offsetAlong(board, values.gg, scenario.whole(shop->viaggio[at(s)]), trackLength);
        return 0;
    }
    const WarehouseValues& w = warehouse(node == Node::Ma ? Supplier::Ma : Supplier::Mb);
    return offsetAlong(board, values.gg, scenario.whole(w.Viaggio), trackLength);
}

void dayStage::placeVehicles(Game& game)
{
    for (Node node : nodesInDayOrder) {
        const int length = game.host.trackLength(trackOf(node));
        game.host.placeVehicle(node, vehicleOffset(game.scenario, game.board, node, length));
    }
}

}  // namespace velisca
