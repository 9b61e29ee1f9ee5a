#include "model/demand_generator.hpp"

#include <chrono>
#include <random>

namespace velisca::demandGenerator {

namespace {

std::uint64_t clockReading()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::mt19937& generator()
{
    static std::mt19937 instance(static_cast<std::mt19937::result_type>(clockReading()));
    return instance;
}

// Seeded when the program starts, not at the first draw.
[[maybe_unused]] const bool seededAtStartUp = (generator(), true);

}  // namespace

std::int32_t drawUpTo(std::int32_t n)
{
    return std::uniform_int_distribution<std::int32_t>(0, n)(generator());
}

void reseedFromClock() { generator().seed(static_cast<std::mt19937::result_type>(clockReading())); }

void seed(std::uint64_t value)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    generator().seed(sequence);
}

}  // namespace velisca::demandGenerator
