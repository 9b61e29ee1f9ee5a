// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/new_game.hpp"

namespace velisca {

void newGame(Game& game)
{
    game.board.newGameReset();
    game.scenario.selectItem(ScenarioKey::TipoVendite, 0);
    game.scenario.setEditable(true);
    // The run is over: its books stay readable until the next confirmation starts new ones.
    game.book.stopRecording();
    if (game.twin) game.twin->book().stopRecording();
}

}  // namespace velisca
