// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/confirmation.hpp"

#include "advice/hints.hpp"
#include "advice/twin_run.hpp"
#include "model/run_start.hpp"

namespace velisca {

void confermaClick(Game& game)
{
    // A new run begins its day book even when a hint fails: the stocks are on the board and the
    // player may play on. The twin needs the whole confirmation, so it starts only after it.
    game.book.startRun();
    if (game.twin) game.twin->book().stopRecording();
    startRun(game.scenario, game.board);
    computeHints(game.scenario, game.board);
    if (!game.twin) game.twin = std::make_unique<TwinRun>(game.scenario);
    twinOf(game)->restart();
}

}  // namespace velisca
