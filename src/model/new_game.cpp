#include "model/new_game.hpp"

namespace velisca {

void newGame(Game& game)
{
    game.board.newGameReset();
    game.scenario.selectItem(ScenarioKey::TipoVendite, 0);
    game.scenario.setEditable(true);
}

}  // namespace velisca
