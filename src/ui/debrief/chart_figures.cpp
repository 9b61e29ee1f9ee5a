// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_figures.hpp"

#include <algorithm>
#include <thread>

#include "model/day_book.hpp"
#include "ui/debrief/day_figures.hpp"

namespace velisca::ui {

namespace {

struct NodeKeys {
    Node node;
    BoardKey stock;
    BoardKey transit;
};

const std::array<NodeKeys, 6> nodeKeys = {{
    {Node::Ma, BoardKey::Pos_Ma, BoardKey::inv_Ma},
    {Node::Mb, BoardKey::Pos_Mb, BoardKey::inv_Mb},
    {Node::N1, BoardKey::Pos_N1, BoardKey::inv_N1},
    {Node::N2, BoardKey::Pos_N2, BoardKey::inv_N2},
    {Node::N3, BoardKey::Pos_N3, BoardKey::inv_N3},
    {Node::N4, BoardKey::Pos_N4, BoardKey::inv_N4},
}};

const std::array<BoardKey, 4> accountKeys = {BoardKey::Ric_TN, BoardKey::Acq_TN, BoardKey::Ord_TN, BoardKey::Mant_TN};

ChartDay chartDay(const DayRow& row, std::size_t index)
{
    ChartDay d;
    d.day = dayOf(row, index);
    for (std::size_t i = 0; i < nodeKeys.size(); ++i) {
        const NodeKeys& n = nodeKeys[i];
        d.stock[i] = figureOf(row.text(n.stock));
        if (const std::optional<double> transit = figureOf(row.text(n.transit))) d.inTransit += *transit;
        d.dispatched[i] = row.day.spediti[DayFacts::at(n.node)] > 0;
        d.arrived[i] = row.day.arrivati[DayFacts::at(n.node)] > 0;
    }
    d.profit = figureOf(row.text(BoardKey::Profitto));
    for (std::size_t k = 0; k < d.lostSales.size(); ++k) d.lostSales[k] = double(row.day.persi[k]);
    for (const NodeKeys& n : nodeKeys) d.lostOnRoad += double(row.day.persiInViaggio[DayFacts::at(n.node)]);
    for (std::size_t i = 0; i < accountKeys.size(); ++i) d.accounts[i] = figureOf(row.text(accountKeys[i]));
    return d;
}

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
    if (days.empty()) return days;
    // A stretch worth a thread is a few thousand days.
    constexpr std::size_t daysPerThread = 8192;
    const std::size_t threads = std::clamp<std::size_t>(
        days.size() / daysPerThread, 1, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (threads == 1) {
        readStretch(player, advisor, from, to, days.data());
        return days;
    }
    const std::size_t share = (days.size() + threads - 1) / threads;
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < threads; ++t) {
        const std::size_t begin = from + t * share;
        const std::size_t end = std::min(to, begin + share);
        if (begin >= end) break;
        readers.emplace_back(readStretch, std::cref(player), advisor, begin, end, days.data() + (begin - from));
    }
    for (std::thread& reader : readers) reader.join();
    return days;
}

}  // namespace velisca::ui
