// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/checked_math.hpp"
#include "model/day_stages.hpp"

namespace velisca::dayStage {

bool runIsOver(const Game& game)
{
    const std::int32_t giorno = game.board.whole(BoardKey::giorno);
    const std::int32_t durata = game.scenario.whole(ScenarioKey::durata);
    // With durata 30 the run goes on at giorno 29 and is over at 30; a durata of 0 is over at
    // once.
    return !(giorno < durata);
}

void advanceClock(Game& game)
{
    game.board.setWhole(BoardKey::giorno, checkedAdd(game.board.whole(BoardKey::giorno), 1));
}

}  // namespace velisca::dayStage
