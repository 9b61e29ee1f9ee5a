// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "record/script_runner.hpp"

namespace velisca::fuzz {

// A script runner whose every line must be a command it takes and may only make the game show
// its own messages (see findUnexpectedMessage).
class CheckedRunner {
public:
    CheckedRunner() : runner_(out_, false) {}

    // Runs one line; a description of what went wrong, or nothing.
    std::optional<std::string> run(std::string_view line);

    const Game& game() const { return runner_.game(); }
    // The days of the player's and the twin's books, told to these streams as they are played.
    void streamDays(DayStream* player, DayStream* advisor) { runner_.streamDays(player, advisor); }

private:
    std::ostringstream out_;
    record::ScriptRunner runner_;
};

}  // namespace velisca::fuzz
