// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/checked_math.hpp"
#include "model/day_stages.hpp"

namespace velisca::dayStage {

namespace {

// What a dispatch will book, read in full before anything is written, so that a lead time or
// an order cost that does not convert leaves the dispatch wholly undone and no goods are lost.
struct Booking {
    std::int32_t days = 0;  // days until arrival; 0 or less delivers at once
    Money orderCosts;       // the node's order costs with this order added
    std::int32_t stockOnArrival = 0;
};

Booking readBooking(const Game& game, ScenarioKey leadTime, ScenarioKey orderCost, const NodeValues& to,
                    std::int32_t shipped)
{
    Booking booking;
    booking.days = checkedSub(game.scenario.whole(leadTime), 1);
    const Money cost = game.scenario.money(orderCost);
    booking.orderCosts = game.board.money(to.Ord) + cost;
    // A lead time of a day or less would leave the shipment in its slot for ever.
    if (booking.days <= 0) booking.stockOnArrival = checkedAdd(game.board.whole(to.Pos), shipped);
    return booking;
}

// The pieces of a shipment still in the slot that a new dispatch is about to overwrite. The slot
// is not part of what the dispatch reads, so a text that does not convert counts nothing.
void noteReplacedShipment(const Board& board, const NodeValues& to, DayFacts& day)
{
    const auto travelling = tryReadWhole(board.text(to.inv));
    if (travelling && *travelling > 0) day.persiInViaggio[DayFacts::at(to.node)] += *travelling;
}

// The shipment slot of the receiving node takes the new shipment, replacing whatever travelled.
void loadShipment(Board& board, const NodeValues& to, const Booking& booking, std::string_view shippedText,
                  std::int32_t shipped, DayFacts& day)
{
    noteReplacedShipment(board, to, day);
    day.spediti[DayFacts::at(to.node)] = shipped;
    if (booking.days <= 0) {
        day.arrivati[DayFacts::at(to.node)] += shipped;
        board.setWhole(to.Pos, booking.stockOnArrival);
        board.setText(to.inv, "0");
        board.setText(to.gg, "0");
    } else {
        board.setText(to.inv, shippedText);
        board.setWhole(to.gg, booking.days);
    }
    board.setMoney(to.Ord, booking.orderCosts);
}

// A short warehouse ships what it has; a warehouse with nothing ships nothing and books nothing.
void dispatchFrom(Game& game, const ShopValues& shop, Supplier s, std::int32_t ordered)
{
    Board& board = game.board;
    const NodeValues& from = warehouse(s).own;
    const std::int32_t stock = board.whole(from.Pos);
    const std::int32_t left = checkedSub(stock, ordered);
    const bool shipsWhole = left > 0;
    const std::int32_t shipped = shipsWhole ? ordered : stock;

    if (shipped == 0) {
        game.day.ordinati[DayFacts::at(shop.own.node)] = ordered;
        noteReplacedShipment(board, shop.own, game.day);
        board.setText(from.Pos, "0");
        board.setText(shop.own.inv, "0");
        board.setText(shop.own.gg, "0");
    } else {
        const Booking booking = readBooking(game, shop.viaggio[at(s)], shop.C_ordine[at(s)], shop.own, shipped);
        game.day.ordinati[DayFacts::at(shop.own.node)] = ordered;
        board.setWhole(from.Pos, shipsWhole ? left : 0);
        // An order shipped whole travels under the text it was typed with ("007").
        const std::string shippedText = shipsWhole ? board.text(shop.own.ordine) : wholeText(shipped).str();
        loadShipment(board, shop.own, booking, shippedText, shipped, game.day);
        game.day.fornitore[DayFacts::at(shop.own.node)] = s == Supplier::Ma ? 'A' : 'B';
    }
    board.setText(shop.own.ordine, "0");
}

void dispatchShopOrder(Game& game, const ShopValues& shop)
{
    const std::int32_t ordered = game.board.whole(shop.own.ordine);
    if (ordered <= 0) return;
    // A picker that names no warehouse leaves the order in its box.
    for (Supplier s : suppliers)
        if (picks(game.board, shop.mag, s)) dispatchFrom(game, shop, s, ordered);
}

// The factory has no stock limit: a warehouse order always ships whole.
void dispatchWarehouseOrder(Game& game, const WarehouseValues& w)
{
    Board& board = game.board;
    const std::int32_t ordered = board.whole(w.own.ordine);
    if (ordered <= 0) return;
    const std::int32_t delivered = checkedAdd(board.whole(BoardKey::Ven_F), ordered);
    const Booking booking = readBooking(game, w.Viaggio, w.C_ordine, w.own, ordered);
    board.setWhole(BoardKey::Ven_F, delivered);
    const std::string shippedText = board.text(w.own.ordine);
    game.day.ordinati[DayFacts::at(w.own.node)] = ordered;
    loadShipment(board, w.own, booking, shippedText, ordered, game.day);
    board.setText(w.own.ordine, "0");
}

}  // namespace

void dispatchShopOrders(Game& game)
{
    for (const ShopValues& shop : shops) dispatchShopOrder(game, shop);
}

void dispatchWarehouseOrders(Game& game)
{
    for (const WarehouseValues& w : warehouses) dispatchWarehouseOrder(game, w);
}

}  // namespace velisca::dayStage
