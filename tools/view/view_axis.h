#pragma once

#include <cstdint>

#include "platform/runtime/numeric.h"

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

  std::int32_t Edge(std::int32_t picture) const {
    const double v = double(picture) * magnification + origin;
    // floor(v) without a library call where v is well inside the Int32 range: the
    // truncation, one less for a negative v with a fraction.
    if (v > -2147483648.0 && v < 2147483647.0) {
      const auto truncated = std::int32_t(v);
      return truncated - (v < double(truncated) ? 1 : 0);
    }
    return ToInt32(Floor(v));
  }
  std::int32_t PictureAt(std::int32_t view) const;
};

}  // namespace tessel
