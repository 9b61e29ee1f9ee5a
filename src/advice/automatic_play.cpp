// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/automatic_play.hpp"

#include "advice/advisor.hpp"
#include "model/checked_math.hpp"
#include "model/day_step.hpp"

namespace velisca {

void AutomaticoClick(Game& game)
{
    // Held in 64 bits so that giorno + 1 and the difference cannot overflow, even at the ends of
    // the 32-bit range.
    const std::int64_t giorno = game.board.whole(BoardKey::giorno);
    const std::int64_t durata = game.scenario.whole(ScenarioKey::durata);
    if (durata < giorno + 1) return;
    // From giorno 3 to durata 10 this plays 7 days.
    const std::int32_t days = narrowCount(durata - giorno);
    for (std::int32_t day = 0; day < days; ++day) {
        suggerimentoClick(game);
        calcoloClick(game);
        game.host.processPendingMessages();
    }
}

}  // namespace velisca
