/*
 * Mirrors pictures left to right or top to bottom, building the result one row at a time: a
 * horizontal flip reverses each source row, and a vertical flip copies source row Height - 1 - y
 * into result row y.
 */
#include <algorithm>

#include "graphics/filters/filter_rows.h"
#include "graphics/filters/filters.h"

namespace tessel::Filters {

namespace {

// out[x] = in[width - 1 - x], in fixed runs that become vector shuffles.
TESSEL_WIDE_VECTORS void ReverseRow(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, int width) {
  constexpr int kRun = 16;
  const std::uint32_t* end = in + width;
  int x = 0;
  for (; x + kRun <= width; x += kRun)
    for (int k = 0; k < kRun; ++k) out[x + k] = end[-1 - x - k];
  // Leftover pixels one by one: a width of 20 runs x = 0 to 15 as one run, then 16 to 19 singly.
  for (; x < width; ++x) out[x] = end[-1 - x];
}

}  // namespace

std::shared_ptr<Picture> FlipHorizontal(const Picture& src) { return MapRows(src, ReverseRow); }

std::shared_ptr<Picture> FlipVertical(const Picture& src) {
  const int width = src.Width();
  const int last = src.Height() - 1;
  return BuildByRows(width, src.Height(), [&](std::uint32_t* dst, int y) {
    const std::uint32_t* in = src.ConstScanLine(last - y);
    std::copy(in, in + width, dst);
  });
}

}  // namespace tessel::Filters
