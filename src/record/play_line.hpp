// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "record/script_line.hpp"
#include "model/game.hpp"

namespace velisca::cli {

// Carries out a line that changes the game: an assignment, a press, a seed. The game's errors
// pass through, as they do from a click. Returns false for a line that only prints (print,
// dump), says nothing, or sets a lesson's header field, which it leaves to whoever runs it.
bool playLine(Game& game, const ScriptLine& line);

// The game as the program starts it: every scenario and board text at its initial text, no
// day book, no seed queued, "casuali" days reseeded from the clock. Vehicles are left to the next day step.
void resetGame(Game& game);

// Plays a recorded game into a game, as the window opens one: every line is played, and an
// error stops only its own line and is shown to nobody (the day book keeps a day's message).
void replayLines(Game& game, const std::vector<ScriptLine>& lines);

}  // namespace velisca::cli
