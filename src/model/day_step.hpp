// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "model/game.hpp"

namespace velisca {

// "Giorno successivo": plays one day, or only reports the end once the run is over.
// A value that does not convert stops the day where it is read; what was written stays.
// Once the clock has moved the day gets its row in game.book, a stopped day too (with the
// message of its error, which then goes on unchanged), and the twin follows the day.
void calcoloClick(Game& game);

// One day played quietly, for a run beside the player's: the same stages and the same rows in
// game.book, but a run that is over only ends the day (no message), no vehicle moves, a
// "variabili" or "casuali" day meets `given` and never touches the generator, and a day whose
// customers did not come (customersCame false) shows no demand and sells nothing. False when
// the run was over. An error still stops the day and is raised after its row is recorded.
bool playQuietDay(Game& game, const GivenDemand& given, bool customersCame = true);

}  // namespace velisca
