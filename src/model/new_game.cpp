// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/new_game.hpp"

namespace velisca {

void newGame(Game& game)
{
    game.board.newGameReset();
    game.scenario.selectItem(ScenarioKey::TipoVendite, 0);
    game.scenario.setEditable(true);
    // A new game begins: no day of the last one stays in what describes this one (the day
    // tables, the charts, the exports, the summary). As at start, days are recorded again from
    // the next confirmation.
    game.book.startRun();
    game.book.stopRecording();
    if (game.twin) {
        game.twin->book().startRun();
        game.twin->book().stopRecording();
    }
}

}  // namespace velisca
