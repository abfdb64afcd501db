#include "tools/view/view_axis.h"

#include <cstdint>

#include "platform/runtime/numeric.h"

namespace tessel {

std::int32_t ViewAxis::PictureAt(std::int32_t view) const {
  // The quotient lands on the right pixel or next to it; the edges decide, so the
  // answer agrees with Edge exactly whatever the rounding of the division.
  std::int32_t p = ToInt32(Floor((double(view) - origin) / magnification));
  while (p < INT32_MAX && Edge(p + 1) <= view) ++p;
  while (p > INT32_MIN && Edge(p) > view) --p;
  return p;
}

}  // namespace tessel
