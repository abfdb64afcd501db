#pragma once

#include <cstdint>

namespace tessel {

// The program's one random-number generator (seedable, so tests repeat).
void SeedRandom(std::uint32_t seed);
// A uniformly chosen integer in [low, high]; low when high < low.
int RandomInRange(int low, int high);

}  // namespace tessel
