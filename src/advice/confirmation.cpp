#include "advice/confirmation.hpp"

#include "advice/hints.hpp"
#include "model/run_start.hpp"

namespace velisca {

void confermaClick(Game& game)
{
    startRun(game.scenario, game.board);
    computeHints(game.scenario, game.board);
}

}  // namespace velisca
