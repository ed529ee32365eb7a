#pragma once

#include <cstdint>

// The random choices of patterns (colours, sizes, positions, rotations). Each drawing thread
// draws from its own generator, seeded from the clock on its first draw; no pattern seeds it.

// 0 .. Range - 1; 0 for a Range below 1.
int32_t PatternRandom(int32_t Range);
// For tests that need repeatable choices on the calling thread.
void SeedPatternRandom(uint32_t Seed);
