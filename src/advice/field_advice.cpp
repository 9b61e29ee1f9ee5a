// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/field_advice.hpp"

#include <array>
#include <optional>

#include "model/errors.hpp"
#include "model/readings.hpp"

namespace velisca {

namespace {

enum class Reading : std::uint8_t { whole, money };

// The readings of a parameter, first met first. Lead times and the run's length are read as
// whole numbers by the day step and as money by the advisor; the year, the maximum sales and
// the initial stocks as money by the confirmation and as whole numbers by the day step.
struct Readings {
    std::array<Reading, 2> order{};
    std::size_t count = 0;
};

constexpr Readings wholeThenMoney{{Reading::whole, Reading::money}, 2};
constexpr Readings moneyThenWhole{{Reading::money, Reading::whole}, 2};
constexpr Readings moneyOnly{{Reading::money}, 1};
constexpr Readings wholeOnly{{Reading::whole}, 1};
constexpr Readings noReading{};

Readings readingsOf(std::string_view name)
{
    if (name == "TipoVendite") return noReading;  // compared with its items, never converted
    if (name == "durata" || name.starts_with("Viaggio_") || name.starts_with("viaggio_")) return wholeThenMoney;
    if (name == "anno" || name == "venditemax" || name.starts_with("Pos_")) return moneyThenWhole;
    if (name == "moltiplicatore") return wholeOnly;
    return moneyOnly;
}

std::optional<std::string> failure(Reading reading, std::string_view text)
{
    if (reading == Reading::whole) {
        if (!tryReadWhole(text)) return notAnIntegerMessage(text);
    } else if (!tryReadMoney(text)) {
        return notAMoneyAmountMessage(text);
    }
    return std::nullopt;
}

}  // namespace

FieldAdvice orderBoxAdvice(const Board& board, const NodeValues& node)
{
    const std::string& order = board.text(node.ordine);
    const std::optional<std::int32_t> pieces = tryReadWhole(order);
    if (!pieces) return {FieldAdvice::Kind::fails, notAnIntegerMessage(order)};
    if (*pieces <= 0 || board.textIs(node.inv, "0")) return {};
    std::string message = "In viaggio verso ";
    message.append(nodeWords(node.node)).append(": ").append(board.text(node.inv));
    message.append(" pezzi, arrivo tra ").append(board.text(node.gg));
    message.append(" giorni. Se l'ordine parte, quei pezzi non arriveranno più.");
    return {FieldAdvice::Kind::replacesShipment, std::move(message)};
}

FieldAdvice pickerAdvice(const Board& board, const ShopValues& shop)
{
    for (Supplier s : suppliers)
        if (picks(board, shop.mag, s)) return {};
    return {FieldAdvice::Kind::staysInBox, "Nessun magazzino: l'ordine resta nella casella"};
}

FieldAdvice scenarioFieldAdvice(const Scenario& scenario, ScenarioKey key)
{
    const Readings readings = readingsOf(scenario.name(key));
    const std::string& text = scenario.text(key);
    for (std::size_t i = 0; i < readings.count; ++i)
        if (auto message = failure(readings.order[i], text)) return {FieldAdvice::Kind::fails, std::move(*message)};
    return {};
}

}  // namespace velisca
