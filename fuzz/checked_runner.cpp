// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/checked_runner.hpp"

#include "fuzz/system_messages.hpp"

namespace velisca::fuzz {

// Plays one script line and turns a refusal or an unexpected message into a description that ends
// with the line.
std::optional<std::string> CheckedRunner::run(std::string_view line)
{
    // Emptied first so that only this line's output is checked.
    out_.str("");
    try {
        runner_.run(line);
    } catch (const record::ScriptError& error) {
        return "the line was refused (" + std::string(error.what()) + "): " + std::string(line);
    }
    if (auto problem = findUnexpectedMessage(out_.view(), runner_.game()))
        return *problem + "\n  after the line: " + std::string(line);
    return std::nullopt;
}

}  // namespace velisca::fuzz
