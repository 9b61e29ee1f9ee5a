// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "record/game_facts.hpp"

namespace velisca::record {

// Told of each game of a class once it is replayed: its place among the files and its facts.
// Called on the thread that replayed it, in the order the games finish.
using GameReplayed = std::function<void(std::size_t, GameFacts&)>;

// Replays the recorded games of a class side by side, one thread a core, each game on its own
// (a fresh game and the thread's own demand generator, so the order of the files and the
// threads change nothing). Returns the facts in the order of the files. A set `stop` ends the
// replay after the games under way; those not begun keep only their file name and the reason.
std::vector<GameFacts> replayClass(const std::vector<std::string>& files, const GameReplayed& replayed = {},
                                   const std::atomic<bool>* stop = nullptr);

}  // namespace velisca::record
