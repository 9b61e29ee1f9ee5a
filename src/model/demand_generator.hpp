#pragma once

#include <cstdint>

namespace velisca::demandGenerator {

// The one pseudo-random generator of the process, seeded from the clock at start-up.
// Only the day's demand draws from it.

// A uniform whole number from 0 to n inclusive (n ≥ 0).
std::int32_t drawUpTo(std::int32_t n);

// "casuali" days start from a fresh high-resolution clock reading.
void reseedFromClock();

// Makes a run of "variabili" days repeat.
void seed(std::uint64_t value);

}  // namespace velisca::demandGenerator
