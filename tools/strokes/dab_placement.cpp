/*
 * Placement helpers shared by the brush and smear strokes: centring a dab on the pointer and
 * jittering a coordinate.
 */
#include "tools/strokes/dab_placement.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"

namespace tessel {

std::int32_t DabCorner(std::int32_t pointer, std::int32_t size) { return ToInt32(pointer - size / 2.0); }

std::int32_t Jitter(std::int32_t v, std::int32_t range) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // Worked in 64 bits so that v plus or minus range near the 32-bit limits cannot overflow before
  // clamping.
  const std::int64_t low = std::clamp(std::int64_t(v) - range, kLow, kHigh);
  const std::int64_t high = std::clamp(std::int64_t(v) + range, kLow, kHigh);
  return RandomInRange(std::int32_t(low), std::int32_t(high));
}

}  // namespace tessel
