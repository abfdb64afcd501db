#pragma once

#include <cstdint>

namespace tessel {

// The dab corner coordinate that centres a dab of the given size on the pointer:
// pointer - size / 2, worked out in Double and turned into an integer by the one
// conversion.
std::int32_t DabCorner(std::int32_t pointer, std::int32_t size);

// A random coordinate from v - range to v + range, both ends included (kept within
// 32 bits).
std::int32_t Jitter(std::int32_t v, std::int32_t range);

}  // namespace tessel
