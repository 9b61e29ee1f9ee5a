// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/demand_generator.hpp"

#include <chrono>
#include <deque>
#include <optional>
#include <random>

namespace velisca::demandGenerator {

namespace {

std::uint64_t clockReading()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void seedWith(std::mt19937& generator, std::uint64_t value)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    generator.seed(sequence);
}

struct State {
    std::uint64_t startUpSeed = clockReading();
    std::mt19937 generator;
    std::deque<std::uint32_t> queuedReseeds;
    std::optional<std::mt19937> runReseeds;  // a lesson's reseeds, while its run lasts
    std::function<void(std::uint32_t)> observer;

    State() { seedWith(generator, startUpSeed); }
};

// One generator for the thread that plays a game: the window's and the command line's play on
// one thread, so each has the one generator of the game; games replayed side by side (the class
// table) each draw from their own thread's.
State& state()
{
    thread_local State instance;
    return instance;
}

// Seeded when the program starts, not at the first draw.
[[maybe_unused]] const bool seededAtStartUp = (state(), true);

}  // namespace

std::int32_t drawUpTo(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n)(state().generator); }

// A reseeding sets the generator's state from one 32-bit number directly, which is several
// times quicker than spreading a 64-bit seed over the state, and it happens every day.
void reseedFromClock()
{
    State& s = state();
    std::uint32_t value = 0;
    if (s.queuedReseeds.empty()) {
        value = s.runReseeds ? static_cast<std::uint32_t>((*s.runReseeds)()) : static_cast<std::uint32_t>(clockReading());
    } else {
        value = s.queuedReseeds.front();
        s.queuedReseeds.pop_front();
    }
    s.generator.seed(value);
    if (s.observer) s.observer(value);
}

void seed(std::uint64_t value) { seedWith(state().generator, value); }

void seedRun(std::uint64_t value)
{
    State& s = state();
    seedWith(s.generator, value);
    std::seed_seq sequence{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 1u};
    s.runReseeds.emplace(sequence);
}

void reseedFromClockFromNowOn() { state().runReseeds.reset(); }

std::uint64_t startUpSeed() { return state().startUpSeed; }

void queueReseed(std::uint32_t value) { state().queuedReseeds.push_back(value); }

void forgetQueuedReseeds() { state().queuedReseeds.clear(); }

void observeReseeds(std::function<void(std::uint32_t)> observer) { state().observer = std::move(observer); }

}  // namespace velisca::demandGenerator
