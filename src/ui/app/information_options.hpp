// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace velisca::ui {

// The game's --help and --version, answered on standard output before any window or
// application object is made, so that they work without a display. Returns the exit status
// when the command line asked for one of them.
std::optional<int> answerInformationOptions(int argc, char* argv[]);

std::string gameUsage();
std::string gameVersion();

}  // namespace velisca::ui
