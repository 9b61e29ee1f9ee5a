#pragma once

#include "model/game.hpp"

namespace velisca {

// "Giorno successivo": plays one day, or only reports the end once the run is over.
// A value that does not convert stops the day where it is read; what was written stays.
void calcoloClick(Game& game);

}  // namespace velisca
