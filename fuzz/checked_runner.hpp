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

private:
    std::ostringstream out_;
    cli::ScriptRunner runner_;
};

}  // namespace velisca::fuzz
