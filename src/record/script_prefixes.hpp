// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace velisca::record {

// How a script names a value: the record it belongs to, then its own name
// ("scenario.durata", "board.ordine_N1", "vehicle.Ma"), or the lesson field it sets.
inline constexpr std::string_view scenarioPrefix = "scenario.";
inline constexpr std::string_view boardPrefix = "board.";
inline constexpr std::string_view vehiclePrefix = "vehicle.";
// A lesson's header field ("lezione.titolo", "lezione.seme", "lezione.consente").
inline constexpr std::string_view lessonPrefix = "lezione.";

}  // namespace velisca::record
