/*
 * Flips a picture left to right or top to bottom, row by row: result row y is source row y
 * reversed, or source row Height - 1 - y copied unchanged.
 */
#include <algorithm>

#include "graphics/filter_rows.h"
#include "graphics/filters.h"

namespace tessel::Filters {

std::shared_ptr<Picture> FlipHorizontal(const Picture& src) {
  const int width = src.Width();
  return BuildByRows(width, src.Height(), [&](std::uint32_t* dst, int y) {
    const std::uint32_t* in = src.ConstScanLine(y);
    std::reverse_copy(in, in + width, dst);
  });
}

std::shared_ptr<Picture> FlipVertical(const Picture& src) {
  const int width = src.Width();
  const int last = src.Height() - 1;
  return BuildByRows(width, src.Height(), [&](std::uint32_t* dst, int y) {
    const std::uint32_t* in = src.ConstScanLine(last - y);
    std::copy(in, in + width, dst);
  });
}

}  // namespace tessel::Filters
