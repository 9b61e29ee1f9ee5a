// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/advisor.hpp"

#include "advice/exact_decimal.hpp"
#include "model/checked_math.hpp"
#include "model/nodes.hpp"

namespace velisca {

namespace {

ExactDecimal decimal(const Board& board, BoardKey key) { return ExactDecimal::of(board.money(key)); }
ExactDecimal decimal(const Scenario& scenario, ScenarioKey key) { return ExactDecimal::of(scenario.money(key)); }

bool nothingInTransit(const Board& board, const NodeValues& node)
{
    return board.textIs(node.inv, "0") && board.textIs(node.gg, "0");
}

// A warehouse reorders at three times the safety stock, with nothing on its way.
bool warehouseIsDue(const Game& game, const WarehouseValues& w)
{
    const ExactDecimal stock = decimal(game.board, w.own.Pos);
    const ExactDecimal safetyStock = decimal(game.scenario, ScenarioKey::ScortaSicurezza);
    if (!(stock <= safetyStock.times(3))) return false;
    return nothingInTransit(game.board, w.own);
}

// The last day on which a warehouse order can still reach shop 1 and be passed on:
// durata − Viaggio_W − viaggio_N1_W − viaggio_N1_W ÷ 2. Shop 1's lead time serves both
// warehouses, whichever shops they supply.
bool beforeWarehouseDeadline(const Game& game, const WarehouseValues& w)
{
    const ExactDecimal giorno = decimal(game.board, BoardKey::giorno);
    const ExactDecimal durata = decimal(game.scenario, ScenarioKey::durata);
    const ExactDecimal factoryLeadTime = decimal(game.scenario, w.Viaggio);
    const Money shopLeadTime = game.scenario.money(shops[0].viaggio[at(w.as)]);
    return giorno <= durata - factoryLeadTime - ExactDecimal::of(shopLeadTime) - ExactDecimal::half(shopLeadTime);
}

bool inLatePhase(const Game& game)
{
    const ExactDecimal giorno = decimal(game.board, BoardKey::giorno);
    const Money durata = game.scenario.money(ScenarioKey::durata);
    return giorno >= ExactDecimal::product(durata, game.scenario.money(ScenarioKey::riduzione));
}

void adviseWarehouse(Game& game, const WarehouseValues& w)
{
    Board& board = game.board;
    if (warehouseIsDue(game, w) && beforeWarehouseDeadline(game, w)) board.setText(w.own.ordine, board.text(w.Qm));

    // Late in the run a warehouse orders only a few shop lots: a multiple of shop 1's hint.
    if (warehouseIsDue(game, w) && inLatePhase(game) && beforeWarehouseDeadline(game, w)) {
        const std::int32_t lot = board.whole(shops[0].Qm[at(w.as)]);
        const std::int32_t lots = game.scenario.whole(ScenarioKey::moltiplicatore);
        board.setWhole(w.own.ordine, checkedMul(lot, lots));
    }
}

// B when it is strictly faster or holds strictly more stock; A otherwise. There is no rule
// that prefers A for being faster.
void pickWarehouse(Game& game, const ShopValues& shop)
{
    const Board& board = game.board;
    const std::int32_t fromA = game.scenario.whole(shop.viaggio[at(Supplier::Ma)]);
    const std::int32_t fromB = game.scenario.whole(shop.viaggio[at(Supplier::Mb)]);
    int item = pickerItem::A;
    if (fromA > fromB) {
        item = pickerItem::B;
    } else {
        const std::int32_t stockA = board.whole(BoardKey::Pos_Ma);
        const std::int32_t stockB = board.whole(BoardKey::Pos_Mb);
        if (stockA < stockB) item = pickerItem::B;
    }
    game.board.selectItem(shop.mag, item);
}

// A shop reorders at the safety stock, while an order can still arrive a day before the end.
void adviseShop(Game& game, const ShopValues& shop, Supplier s)
{
    Board& board = game.board;
    const Scenario& scenario = game.scenario;
    const ExactDecimal stock = decimal(board, shop.own.Pos);
    if (!(stock <= decimal(scenario, ScenarioKey::ScortaSicurezza))) return;
    if (!nothingInTransit(board, shop.own)) return;
    const ExactDecimal giorno = decimal(board, BoardKey::giorno);
    const ExactDecimal durata = decimal(scenario, ScenarioKey::durata);
    const ExactDecimal leadTime = decimal(scenario, shop.viaggio[at(s)]);
    if (!(giorno <= durata - leadTime - ExactDecimal::whole(1))) return;
    if (board.selectedItem(shop.mag) != static_cast<int>(at(s))) return;
    board.setText(shop.own.ordine, board.text(shop.Qm[at(s)]));
}

}  // namespace

void suggerimentoClick(Game& game)
{
    for (const WarehouseValues& w : warehouses) adviseWarehouse(game, w);
    for (const ShopValues& shop : shops) pickWarehouse(game, shop);
    for (Supplier s : suppliers)
        for (const ShopValues& shop : shops) adviseShop(game, shop, s);
}

}  // namespace velisca
