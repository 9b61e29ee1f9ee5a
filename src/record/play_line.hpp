// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>

#include "record/script_file.hpp"

#include "record/script_line.hpp"
#include "model/game.hpp"

namespace velisca::record {

// Carries out a line that changes the game: an assignment, a press, a seed. The game's errors
// pass through, as they do from a click. Returns false for a line that only prints (print,
// dump), says nothing, or sets a lesson's header field, which it leaves to whoever runs it.
bool playLine(Game& game, const ScriptLine& line);

// The game as the program starts it: every scenario and board text at its initial text, no
// day book, no seed queued, "casuali" days reseeded from the clock. Vehicles are left to the next day step.
void resetGame(Game& game);

// Raised by whoever follows a replay (the window's progress and its "Annulla") to stop it where
// it stands.
class ReplayStopped final : public std::exception {
public:
    const char* what() const noexcept override { return "the replay was stopped"; }
};

// How far a replay went: the lines played to their end, and whether it stopped in the middle of
// the next one (between two days of its automatic play).
struct ReplayEnd {
    long played = 0;
    bool stopped = false;
    bool stoppedInLine = false;
};

// Plays a recorded game into a game, as the window opens one: every line is played, and an
// error stops only its own line and is shown to nobody (the day book keeps a day's message).
// beforeLine, when given, is told where each line begins in the file's text before it is
// played; it, or the host between two days, may raise ReplayStopped.
ReplayEnd replayLines(Game& game, const ScriptFile& file, const std::function<void(std::size_t)>& beforeLine = {});

}  // namespace velisca::record
