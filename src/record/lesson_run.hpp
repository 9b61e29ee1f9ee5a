// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "record/lesson_file.hpp"

namespace velisca::record {

// Just before the confirmation of a run, in the window and in velisca-cli alike: a run of a
// lesson that fixes a seed starts the demand generator from it (demandGenerator::seedRun), so
// that every student of the class meets the same demand, day by day, "variabili" and "casuali"
// alike; any other run draws as the game always has. Returns the seed taken, for the record.
std::optional<std::uint32_t> beginRun(const LessonRules* lesson);

}  // namespace velisca::record
