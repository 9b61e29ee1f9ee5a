// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_figures.hpp"

#include <algorithm>

#include "model/day_book.hpp"
#include "model/nodes.hpp"
#include "ui/debrief/book_stretches.hpp"
#include "ui/debrief/day_figures.hpp"

namespace velisca::ui {

namespace {

// The chart's lines of stock, the warehouses first.
constexpr std::array<Node, 6> chartNodes = {Node::Ma, Node::Mb, Node::N1, Node::N2, Node::N3, Node::N4};

// The order must match ChartDay::accounts, which chartDay fills index by index from these keys.
const std::array<BoardKey, 4> accountKeys = {BoardKey::Ric_TN, BoardKey::Acq_TN, BoardKey::Ord_TN, BoardKey::Mant_TN};

// Turns one row into figures. Text that is no number leaves its optional empty, while the piece
// counts come straight from the row's DayFacts and are always there.
ChartDay chartDay(const DayRow& row, std::size_t index)
{
    ChartDay d;
    d.day = dayOf(row, index);
    for (std::size_t i = 0; i < chartNodes.size(); ++i) {
        const NodeValues& n = nodeValues(chartNodes[i]);
        d.stock[i] = figureOf(row.text(n.Pos));
        // A transit text that cannot be read adds nothing, so inTransit is the sum of the readable
        // nodes and never missing.
        if (const std::optional<double> transit = figureOf(row.text(n.inv))) d.inTransit += *transit;
        d.dispatched[i] = row.day.spediti[DayFacts::at(n.node)] > 0;
        d.arrived[i] = row.day.arrivati[DayFacts::at(n.node)] > 0;
    }
    d.profit = figureOf(row.text(BoardKey::Profitto));
    for (std::size_t k = 0; k < d.lostSales.size(); ++k) d.lostSales[k] = double(row.day.persi[k]);
    for (const Node node : nodesInDayOrder) d.lostOnRoad += double(row.day.persiInViaggio[DayFacts::at(node)]);
    for (std::size_t i = 0; i < accountKeys.size(); ++i) d.accounts[i] = figureOf(row.text(accountKeys[i]));
    return d;
}

// Fills out[0] onwards with the days from the row at from. The advisor's profit goes in on a
// second pass, and days past the end of its shorter book keep advisorProfit empty.
void readStretch(const DayBook& player, const DayBook* advisor, std::size_t from, std::size_t to, ChartDay* out)
{
    DayBook::Reader mine = player.reader(from);
    DayRow row;
    for (std::size_t i = from; i < to && mine.next(row); ++i) out[i - from] = chartDay(row, i);
    if (!advisor || advisor->size() <= from) return;
    DayBook::Reader theirs = advisor->reader(from);
    for (std::size_t i = from; i < std::min(to, advisor->size()) && theirs.next(row); ++i)
        out[i - from].advisorProfit = figureOf(row.text(BoardKey::Profitto));
}

}  // namespace

std::vector<ChartDay> readChartDays(const DayBook& player, const DayBook* advisor, std::size_t from, std::size_t to)
{
    to = std::min(to, player.size());
    std::vector<ChartDay> days(to > from ? to - from : 0);
    // The vector has its full size before the threads start, and each stretch writes only its own
    // slots, so no lock is needed. With from 100, a stretch beginning at 8292 writes from
    // days[8192].
    readInStretches(from, to, [&](std::size_t begin, std::size_t end) {
        readStretch(player, advisor, begin, end, days.data() + (begin - from));
    });
    return days;
}

}  // namespace velisca::ui
