// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_runs.hpp"

#include "advice/confirmation.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/nodes.hpp"

namespace velisca::bench {

void startDefaultRun(Game& game) { confermaClick(game); }

// The run must be confirmed already, since the orders are copied from the hints on the board.
void bringOrdersInFlight(Game& game)
{
    Board& board = game.board;
    for (const WarehouseValues& w : warehouses) board.setText(w.own.ordine, board.text(w.Qm));
    for (std::size_t k = 0; k < shops.size(); ++k) {
        const Supplier from = k < 2 ? Supplier::Ma : Supplier::Mb;
        board.setText(shops[k].mag, from == Supplier::Ma ? "A" : "B");
        // The hint is taken for the warehouse just written in mag, so quantity and supplier agree.
        board.setText(shops[k].own.ordine, board.text(shops[k].Qm[at(from)]));
    }
    for (int day = 0; day < 3; ++day) calcoloClick(game);
}

Board boardWithOrdersInFlight(Game& game, std::string_view demandKind)
{
    game.scenario.setText(ScenarioKey::TipoVendite, demandKind);
    demandGenerator::seed(1);
    startDefaultRun(game);
    bringOrdersInFlight(game);
    // Book and twin are stopped after the confirmation, not before it, because confirming is what
    // gives the run both of them.
    game.book.stopRecording();
    game.twin.reset();
    return game.board;
}

}  // namespace velisca::bench
