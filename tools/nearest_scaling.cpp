#include "tools/nearest_scaling.h"

#include <algorithm>


namespace tessel {

std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end,
                                        std::int32_t start, std::int32_t count) {
  std::vector<std::int32_t> indices;
  if (end <= first) return indices;
  indices.resize(std::size_t(end - first));
  // Walk the picture pixels along with the view pixels: each picture pixel's far
  // edge is worked out once and fills the view pixels up to it (none when a
  // zoomed-out pixel covers no view pixel).
  std::int32_t picture = axis.PictureAt(first);
  for (std::int32_t view = first; view < end; ++picture) {
    const std::int32_t to = std::min(end, axis.Edge(picture + 1));
    const std::int64_t offset = std::int64_t(picture) - start;
    const std::int32_t index = offset >= 0 && offset < count ? std::int32_t(offset) : -1;
    for (; view < to; ++view) indices[std::size_t(view - first)] = index;
  }
  return indices;
}

}  // namespace tessel
