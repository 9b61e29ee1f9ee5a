// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/sales_bound.hpp"

#include <algorithm>

#include "plan/order_plan.hpp"

namespace velisca::plan {

double salesBound(const PlanProblem& p)
{
    std::int64_t pieces = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The first step on which goods sent from a warehouse can be on the shop's shelf: from
        // its initial stock at once, or from the factory's first delivery.
        std::int32_t first = p.days;
        for (Supplier w : suppliers) {
            const std::int32_t toShop = std::max(p.leadTime[shopLink(k, w)] - 1, 0);
            const std::int32_t restock = std::max(p.leadTime[factoryLink(w)] - 1, 1) + toShop;
            first = std::min(first, p.initialStock[warehouseNode(w)] > 0 ? toShop : restock);
        }
        std::int64_t early = 0;
        for (std::int32_t t = 0; t < p.days; ++t) {
            const std::int64_t d = p.demand[static_cast<std::size_t>(t)][k];
            if (t < first)
                early += d;
            else
                pieces += d;
        }
        pieces += std::min<std::int64_t>(early, std::max(p.initialStock[k], 0));
    }
    return static_cast<double>(pieces) * static_cast<double>(p.margin().ticks()) / Money::ticksPerUnit;
}

}  // namespace velisca::plan
