// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/played_orders.hpp"

namespace velisca::plan {

namespace {

// Turns a recorded day book into a plan, one step for each row in reading order. A shop's supplier
// comes from the recorded shipper or, when that is 0, from the picker's first letter; an empty
// picker and letters other than B or b give Ma.
Supplier supplierOf(char shipped, const std::string& picker)
{
    const char named = shipped != 0 ? shipped : (picker.empty() ? 'A' : picker.front());
    return named == 'B' || named == 'b' ? Supplier::Mb : Supplier::Ma;
}

}  // namespace

std::optional<OrderPlan> playedOrders(const DayBook& book)
{
    // Steps are numbered by row, so a missing day would shift the orders after it.
    if (book.daysRecorded() != static_cast<std::int64_t>(book.size())) return std::nullopt;
    OrderPlan plan;
    plan.steps.reserve(book.size());
    DayBook::Reader reader = book.reader();
    DayRow row;
    while (reader.next(row)) {
        DayOrders orders;
        for (Node n : nodesInDayOrder) orders.ordine[nodeIndex(n)] = row.day.ordinati[DayFacts::at(n)];
        for (std::size_t k = 0; k < shops.size(); ++k)
            orders.mag[k] = supplierOf(row.day.fornitore[k], row.text(shops[k].mag));
        plan.steps.push_back(orders);
    }
    return plan;
}

}  // namespace velisca::plan
