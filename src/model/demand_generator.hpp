// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace velisca::demandGenerator {

// The one pseudo-random generator of the game, seeded from the clock at start-up. Only the
// day's demand draws from it. Each thread has its own (the game plays on one thread; replays of
// recorded games may run side by side, each on its own thread, seeded as its record says).
//
// Every seed it takes, from the clock or from a script, is a number that a record can hold, so
// a record of the seeds replays the same demands: the 64-bit start-up seed, given to seed(), and
// the 32-bit seed of each "casuali" day's reseeding.

// A uniform whole number from 0 to n inclusive (n ≥ 0).
std::int32_t drawUpTo(std::int32_t n);

// "casuali" days start from a fresh high-resolution clock reading, or from the next queued
// seed when a replay queued one, or, in a run that a lesson seeded, from the next number of
// the lesson's own sequence of reseeds.
void reseedFromClock();

// Makes a run of "variabili" days repeat.
void seed(std::uint64_t value);

// A lesson's seed, at the confirmation of a run: seed(value), and the run's "casuali" days take
// their reseeds, in order, from a second Mersenne Twister (std::mt19937) seeded with the seed
// sequence {low 32 bits of value, high 32 bits, 1}: the n-th "casuali" day after the
// confirmation reseeds with that generator's n-th number. A queued seed still comes first.
void seedRun(std::uint64_t value);
// The "casuali" days go back to the clock (a run without a lesson's seed).
void reseedFromClockFromNowOn();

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
