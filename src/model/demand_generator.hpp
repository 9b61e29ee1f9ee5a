// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace velisca::demandGenerator {

// The one pseudo-random generator of the process, seeded from the clock at start-up.
// Only the day's demand draws from it.
//
// Every seed it takes, from the clock or from a script, is a number that a record can hold, so
// a record of the seeds replays the same demands: the 64-bit start-up seed, given to seed(), and
// the 32-bit seed of each "casuali" day's reseeding.

// A uniform whole number from 0 to n inclusive (n ≥ 0).
std::int32_t drawUpTo(std::int32_t n);

// "casuali" days start from a fresh high-resolution clock reading, or from the next queued
// seed when a replay queued one.
void reseedFromClock();

// Makes a run of "variabili" days repeat.
void seed(std::uint64_t value);

// The clock reading the generator was seeded with when the program started.
std::uint64_t startUpSeed();

// The next "casuali" reseeding takes value instead of a clock reading; seeds queue up, one for
// each reseeding, in order.
void queueReseed(std::uint32_t value);
void forgetQueuedReseeds();

// Called with the seed of every "casuali" reseeding, queued or from the clock, once it is taken.
// One observer at a time; an empty function removes it.
void observeReseeds(std::function<void(std::uint32_t)> observer);

}  // namespace velisca::demandGenerator
