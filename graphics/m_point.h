#pragma once

#include <cstdint>

namespace tessel {

// A point in picture coordinates.
struct mPoint {
  double x = 0;
  double y = 0;
  bool operator==(const mPoint&) const = default;
};

namespace Globals {

// A point at (x, y).
inline mPoint NewPoint(std::int32_t x, std::int32_t y) { return mPoint{double(x), double(y)}; }

}  // namespace Globals

}  // namespace tessel
