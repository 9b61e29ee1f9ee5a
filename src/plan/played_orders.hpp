// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "model/day_book.hpp"
#include "plan/order_plan.hpp"

namespace velisca::plan {

// The orders a run dispatched, day by day, as a plan: what each order box sent on each day and
// the warehouse each shop's order went to (the warehouse that shipped or, for an order that
// found its warehouse empty, the one the picker named). Played on the same demand, it earns
// what the run earned, so the best plan can start from the player's own. None when the book no
// longer holds every day of the run.
std::optional<OrderPlan> playedOrders(const DayBook& book);

}  // namespace velisca::plan
