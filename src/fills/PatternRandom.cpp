/*
 * Both functions reach one lazily built generator per thread, so seeding affects later draws on
 * the calling thread only, and no lock is needed.
 */
#include "PatternRandom.h"

#include <chrono>
#include <random>

namespace {

std::mt19937 &Generator()
{
    thread_local std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

int32_t PatternRandom(int32_t Range)
{
    if (Range <= 0)
        return 0;
    return std::uniform_int_distribution<int32_t>(0, Range - 1)(Generator());
}

void SeedPatternRandom(uint32_t Seed)
{
    Generator().seed(Seed);
}
