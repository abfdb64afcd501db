#pragma once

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

}  // namespace tessel
