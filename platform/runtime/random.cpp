/*
 * One seeded Mersenne Twister for the whole program, drawn from as inclusive uniform integers.
 */
#include "platform/runtime/random.h"

#include <random>

namespace tessel {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

int RandomInRange(int low, int high) {
  // A range like 5..3 gives 5 without drawing.
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high)(Generator());
}

}  // namespace tessel
