/*
 * Maps view pixels to picture pixels along one axis for nearest-neighbour repaints. SourceIndices
 * gives one source index per view pixel, -1 outside [start, start + count), with an exact fast
 * path at magnification 1. ShownGrid then checks whether the shown columns and rows, zoomed out by
 * a power of two, lie on an evenly spaced grid that sampled copies can serve.
 */
#include "tools/view/nearest_scaling.h"

#include <algorithm>
#include <cmath>

namespace tessel {

std::optional<std::int64_t> OneToOneShift(const ViewAxis& axis) {
  // The fast path needs magnification exactly 1 and an origin inside 32 bits that is a whole
  // multiple of 2^-20; the shift is then its floor.
  constexpr double kGrid = 1048576.0;
  if (axis.magnification == 1.0 && std::abs(axis.origin) < 2147483648.0 &&
      std::floor(axis.origin * kGrid) == axis.origin * kGrid)
    return std::int64_t(std::floor(axis.origin));
  return std::nullopt;
}

std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end, std::int32_t start,
                                        std::int32_t count) {
  std::vector<std::int32_t> indices;
  if (end <= first) return indices;
  indices.resize(std::size_t(end - first));
  if (const auto oneToOne = OneToOneShift(axis)) {
    const std::int64_t shift = *oneToOne + start;
    for (std::int32_t view = first; view < end; ++view) {
      // Example: shift 10, count 5: view 12 gives index 2, view 16 gives -1.
      const std::int64_t offset = view - shift;
      indices[std::size_t(view - first)] = offset >= 0 && offset < count ? std::int32_t(offset) : -1;
    }
    return indices;
  }
  // Walk the picture pixels along with the view pixels: each picture pixel's far
  // edge is worked out once and fills the view pixels up to it (none when a
  // zoomed-out pixel covers no view pixel).
  std::int32_t picture = axis.PictureAt(first);
  // The picture pixel advances every pass, even when its edge adds no view pixel, until view
  // reaches end.
  for (std::int32_t view = first; view < end; ++picture) {
    const std::int32_t to = std::min(end, axis.Edge(picture + 1));
    // Taken in 64 bits so picture minus start cannot overflow.
    const std::int64_t offset = std::int64_t(picture) - start;
    const std::int32_t index = offset >= 0 && offset < count ? std::int32_t(offset) : -1;
    for (; view < to; ++view) indices[std::size_t(view - first)] = index;
  }
  return indices;
}

std::optional<SampleGrid> ShownGrid(double magnification, std::span<const std::int32_t> columns,
                                    std::span<const std::int32_t> rows) {
  if (!(magnification > 0 && magnification < 1) || columns.empty() || rows.empty()) return std::nullopt;
  int exponent = 0;
  // frexp returns a mantissa of exactly 0.5 only for powers of two; 0.25 gives exponent -1, so
  // step is 1 << 2 = 4. The exponent bound keeps the shift at 30 bits or less.
  if (std::frexp(magnification, &exponent) != 0.5 || exponent < -29) return std::nullopt;
  const std::int32_t step = std::int32_t(1) << (1 - exponent);  // magnification = 2^(exponent - 1)
  auto stepsApart = [step](std::span<const std::int32_t> indices) {
    return std::adjacent_find(indices.begin(), indices.end(), [step](std::int32_t a, std::int32_t b) {
             return std::int64_t(b) - a != step;
           }) == indices.end();
  };
  // Every neighbour must be exactly step apart and the first index shown; the grid's offsets are
  // the first column and row modulo step.
  if (!stepsApart(columns) || !stepsApart(rows) || columns.front() < 0 || rows.front() < 0) return std::nullopt;
  return SampleGrid{step, columns.front() % step, rows.front() % step};
}

}  // namespace tessel
