// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velisca::bench {

// A class of recorded games as the window records them, written into folder: count games of a
// lesson of `days` days, every fourth with "variabili" demand; most played by hand (orders typed
// every few days, a reorder from each warehouse now and then), one in five with the advisor's S
// on some days and one in five ending with automatic play. With ownDemand every game has
// "variabili" demand, each its own. Returns the files' paths.
std::vector<std::string> writeClassGames(const std::filesystem::path& folder, int count, int days,
                                         bool ownDemand = false);

}  // namespace velisca::bench
