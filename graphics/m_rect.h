#pragma once

#include <cstdint>

namespace tessel {

// A rectangle for repainting and undo: top-left pixel (x, y) and size (w, h).
// Whoever draws with one converts the four values with ToInt32.
struct mRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  bool operator==(const mRect&) const = default;
};

namespace Globals {

// A rectangle holding the four values as given: corners are not reordered and
// negative sizes are kept.
inline mRect MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return mRect{double(x), double(y), double(w), double(h)};
}

}  // namespace Globals

}  // namespace tessel
