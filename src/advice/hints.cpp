// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/hints.hpp"

#include <cmath>

#include "model/errors.hpp"
#include "model/nodes.hpp"

namespace velisca {

namespace {

// Number format: on x86-64, g++'s long double is the 80-bit extended format with a 64-bit
// significand, rounded to nearest, and double the 53-bit one. The hints are evaluated
// operation by operation in that format, so a radicand that is a perfect square in exact
// arithmetic comes out exactly as the game has always shown it.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "the hints need a 64-bit significand");

Extended divide(Extended dividend, Extended divisor)
{
    if (divisor == 0) {
        if (dividend == 0) failInvalidOperation();
        failDivisionByZero();
    }
    return dividend / divisor;
}

struct Link {
    ScenarioKey orderCost;
    ScenarioKey holdingRate;
    BoardKey hint;
    bool fromFactory;
};

// The links in the order in which their hints are written.
constexpr std::array<Link, 10> links = {{
    {ScenarioKey::C_ordine_Ma, ScenarioKey::C_scorte_Ma, BoardKey::Qm_Ma, true},
    {ScenarioKey::C_ordine_Mb, ScenarioKey::C_scorte_Mb, BoardKey::Qm_Mb, true},
    {shops[0].C_ordine[0], shops[0].own.C_scorte, shops[0].Qm[0], false},
    {shops[1].C_ordine[0], shops[1].own.C_scorte, shops[1].Qm[0], false},
    {shops[2].C_ordine[0], shops[2].own.C_scorte, shops[2].Qm[0], false},
    {shops[3].C_ordine[0], shops[3].own.C_scorte, shops[3].Qm[0], false},
    {shops[0].C_ordine[1], shops[0].own.C_scorte, shops[0].Qm[1], false},
    {shops[1].C_ordine[1], shops[1].own.C_scorte, shops[1].Qm[1], false},
    {shops[2].C_ordine[1], shops[2].own.C_scorte, shops[2].Qm[1], false},
    {shops[3].C_ordine[1], shops[3].own.C_scorte, shops[3].Qm[1], false},
}};

Extended ticksOf(const Scenario& scenario, ScenarioKey key)
{
    return static_cast<Extended>(scenario.money(key).ticks());
}

// The largest number of pieces a money amount can hold.
constexpr Extended largestHint = 922337203685477.0L;

Money hintFor(const Scenario& scenario, const Link& link, double meanDemand)
{
    // The four scale factors of ten-thousandths cancel out.
    const Extended K = ticksOf(scenario, link.orderCost);
    const Extended h = ticksOf(scenario, link.holdingRate);
    const Extended P = ticksOf(scenario, ScenarioKey::C_pezzo);
    const Extended Y = ticksOf(scenario, ScenarioKey::anno);

    const Extended a = 2 * K;
    // A warehouse serves as much as three shops a day.
    const Extended n =
        link.fromFactory ? a * (static_cast<Extended>(meanDemand) * 3) : a * static_cast<Extended>(meanDemand);
    const Extended u = h * P;
    const Extended v = divide(u, Y);
    const Extended r = divide(n, v);
    if (r < 0) failInvalidOperation();
    const Extended q = std::trunc(std::sqrt(r));
    if (q > largestHint) failInvalidOperation();
    return Money::whole(static_cast<std::int64_t>(q));
}

}  // namespace

void computeHints(const Scenario& scenario, Board& board)
{
    // Half the maximum daily sales: the mean daily demand of one shop.
    const auto maxSales = static_cast<Extended>(scenario.money(ScenarioKey::venditemax).ticks());
    const double meanDemand = static_cast<double>(maxSales / 2 / 10000);
    for (const Link& link : links) board.setMoney(link.hint, hintFor(scenario, link, meanDemand));
}

}  // namespace velisca
