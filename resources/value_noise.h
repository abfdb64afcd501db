#pragma once
// Smooth, repeatable noise for the procedural pictures: the same seed and point give
// the same value on every machine, so the made files do not change between builds.

#include <cstdint>

namespace tessel::resources {

// A value in [0, 1) for the whole-number lattice point (x, y).
double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Value noise in [0, 1]: lattice values blended smoothly between the points.
double ValueNoise(double x, double y, std::uint32_t seed);
// Octaves of ValueNoise, each twice as fine and half as strong, scaled back to [0, 1].
// A period above 0 makes the result tile every period units of x and y.
double FractalNoise(double x, double y, int octaves, std::uint32_t seed, int period = 0);

}  // namespace tessel::resources
