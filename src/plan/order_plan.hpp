// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/nodes.hpp"

namespace velisca::plan {

// What a player types before one day step: an order for every node (0 for none), by Node in
// day order, and the warehouse each shop's picker names.
struct DayOrders {
    std::array<std::int32_t, 6> ordine{};
    std::array<Supplier, 4> mag{Supplier::Ma, Supplier::Ma, Supplier::Ma, Supplier::Ma};

    bool operator==(const DayOrders&) const = default;
};

// A plan: the orders typed before each step, step 1 first. A shop's order larger than its
// warehouse's stock ships what the warehouse has, as the game does; one sent to an empty
// warehouse ships nothing and clears the shop's shipment on the road.
struct OrderPlan {
    std::vector<DayOrders> steps;

    bool operator==(const OrderPlan&) const = default;
};

inline constexpr std::size_t nodeIndex(Node n) { return static_cast<std::size_t>(n); }
inline constexpr std::size_t warehouseNode(Supplier w) { return w == Supplier::Ma ? 4 : 5; }

}  // namespace velisca::plan
