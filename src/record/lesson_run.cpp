// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/lesson_run.hpp"

#include "model/demand_generator.hpp"

namespace velisca::record {

// Seeds the demand generator from the lesson and returns that seed; without a lesson or a seed,
// switches to clock seeding and returns nothing.
std::optional<std::uint32_t> beginRun(const LessonRules* lesson)
{
    if (!lesson || !lesson->seed) {
        demandGenerator::reseedFromClockFromNowOn();
        return std::nullopt;
    }
    demandGenerator::seedRun(*lesson->seed);
    return lesson->seed;
}

}  // namespace velisca::record
