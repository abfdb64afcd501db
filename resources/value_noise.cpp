/*
 * Hashes whole-number lattice points into values and blends them into smooth noise, optionally
 * wrapped to a period so pictures tile. FractalNoise sums layers of PeriodicNoise, and each layer
 * reads LatticeValue at the four lattice points around a position.
 */
#include "resources/value_noise.h"

#include <cmath>

#include "platform/runtime/numeric.h"

namespace tessel::resources {
namespace {

// Quintic fade: no crease in the slope at the lattice lines, so no grid shows.
double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

std::int32_t Wrap(std::int32_t v, int period) {
  if (period <= 0) return v;
  // The remainder keeps the sign of v, so -1 with period 8 gives -1, which is moved to 7.
  const std::int32_t m = v % period;
  return m < 0 ? m + period : m;
}

double PeriodicNoise(double x, double y, std::uint32_t seed, int period) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const std::int32_t x0 = ToInt32(fx);
  const std::int32_t y0 = ToInt32(fy);
  // For example, x = 2.25 reads columns 2 and 3 with weight Smooth(0.25), about 0.10.
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  auto at = [&](std::int32_t dx, std::int32_t dy) {
    return LatticeValue(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed);
  };
  const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // A small integer hash (multiply, xor-shift) is enough for pictures.
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>(y) * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x165667B1u;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24 give a value in [0, 1).
  return (h & 0xFFFFFFu) / double(0x1000000);
}

double ValueNoise(double x, double y, std::uint32_t seed) { return PeriodicNoise(x, y, seed, 0); }

double FractalNoise(double x, double y, int octaves, std::uint32_t seed, int period) {
  double sum = 0;
  double weight = 1;
  double total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * PeriodicNoise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u, period);
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so every octave wraps at the same place.
    period *= 2;
  }
  // Dividing by the sum of the weights (1.9375 for five octaves) brings the result back to [0, 1];
  // no octaves gives 0.
  return total > 0 ? sum / total : 0;
}

}  // namespace tessel::resources
