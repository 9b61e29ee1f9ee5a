// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "model/checked_math.hpp"
#include "model/day_stages.hpp"
#include "model/demand_generator.hpp"

namespace velisca::dayStage {

void setDayDemand(Game& game, const GivenDemand* given, bool customersCame)
{
    Board& board = game.board;
    const Scenario& scenario = game.scenario;
    const std::string& kind = scenario.text(ScenarioKey::TipoVendite);
    const bool casuali = kind == demandKind::casuali;
    if (!customersCame) {
        // No customer today: a known kind shows no demand; any other keeps yesterday's, unsold.
        if (casuali || kind == demandKind::variabili || kind == demandKind::fisse)
            for (const ShopValues& shop : shops) board.setText(shop.Ven, "0");
        return;
    }
    if (casuali && !given) demandGenerator::reseedFromClock();

    if (casuali || kind == demandKind::variabili) {
        const std::int32_t most = scenario.whole(ScenarioKey::venditemax);
        // A negative maximum gives the day no demand at all.
        for (std::size_t k = 0; k < shops.size(); ++k) {
            const std::int32_t demand = given ? (*given)[k] : most < 0 ? 0 : demandGenerator::drawUpTo(most);
            board.setWhole(shops[k].Ven, demand);
            game.day.drawn[k] = demand;
        }
        game.day.demandDrawn = !given;
    } else if (kind == demandKind::fisse) {
        // Fixed demand shows venditemax as typed; the sale reads it as a whole number.
        const std::string& most = scenario.text(ScenarioKey::venditemax);
        const auto value = tryReadWhole(most);
        const bool negative = value && *value < 0;
        for (const ShopValues& shop : shops) board.setText(shop.Ven, negative ? std::string_view("0") : most);
    }
    // Any other kind: the shops meet yesterday's demand again.
}

DaySales sellAtShops(Game& game)
{
    Board& board = game.board;
    DaySales sold{};
    game.day.demandMet = true;
    for (std::size_t k = 0; k < shops.size(); ++k) {
        const std::int32_t stock = board.whole(shops[k].own.Pos);
        const std::int32_t demand = board.whole(shops[k].Ven);
        const std::int32_t left = checkedSub(stock, demand);
        // Demand the stock cannot meet is lost.
        board.setWhole(shops[k].own.Pos, left > 0 ? left : 0);
        sold[k] = left > 0 ? demand : stock;
        game.day.venduti[k] = sold[k];
        // What the stock could not meet; a typed stock out of all reason caps the figure.
        game.day.persi[k] =
            left > 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(INT32_MAX, -std::int64_t{left}));
    }
    std::int32_t soldInRun = board.whole(BoardKey::Ven_TN);
    for (std::int32_t pieces : sold) soldInRun = checkedAdd(soldInRun, pieces);
    board.setWhole(BoardKey::Ven_TN, soldInRun);
    return sold;
}

}  // namespace velisca::dayStage
