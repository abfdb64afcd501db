#pragma once

namespace tessel {

// A point in picture coordinates.
struct mPoint {
  double x = 0;
  double y = 0;
  bool operator==(const mPoint&) const = default;
};

}  // namespace tessel
