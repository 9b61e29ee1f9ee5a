// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velisca::cli {

// How a script names a value: the record it belongs to, then its own name
// ("scenario.durata", "board.ordine_N1", "vehicle.Ma").
inline constexpr std::string_view scenarioPrefix = "scenario.";
inline constexpr std::string_view boardPrefix = "board.";
inline constexpr std::string_view vehiclePrefix = "vehicle.";

}  // namespace velisca::cli
