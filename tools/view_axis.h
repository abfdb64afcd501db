#pragma once

#include <cstdint>

#include "platform/numeric.h"

namespace tessel {

// One axis of the picture view. Picture pixel p covers the view pixels from Edge(p)
// up to, not including, Edge(p + 1), where Edge(p) = floor(p x magnification +
// origin). Below magnification 1 some picture pixels cover none; every view pixel
// shows exactly one picture pixel, the last whose edge lies at or before it. Because
// every repaint cuts along the same edges, adjacent repaints meet without seams or
// overlaps, and a part repainted alone looks as it does in a full render.
struct ViewAxis {
  double origin = 0;
  double magnification = 1;

  std::int32_t Edge(std::int32_t picture) const { return ToInt32(Floor(double(picture) * magnification + origin)); }
  std::int32_t PictureAt(std::int32_t view) const;
};

}  // namespace tessel
