#pragma once

#include "cli/script_line.hpp"
#include "model/game.hpp"

namespace velisca::cli {

// Carries out a line that changes the game: an assignment, a press, a seed. The game's errors
// pass through, as they do from a click. Returns false for a line that only prints (print,
// dump) or says nothing, which it leaves to whoever prints.
bool playLine(Game& game, const ScriptLine& line);

}  // namespace velisca::cli
