#include "tools/nearest_scaling.h"

#include <algorithm>


namespace tessel {

std::vector<std::int32_t> SourceIndices(const ViewAxis& axis, std::int32_t first, std::int32_t end,
                                        std::int32_t start, std::int32_t count) {
  std::vector<std::int32_t> indices;
  if (end <= first) return indices;
  indices.reserve(std::size_t(end - first));
  // Walk the picture pixels along with the view pixels: the edges only grow.
  std::int32_t picture = axis.PictureAt(first);
  for (std::int32_t view = first; view < end; ++view) {
    while (axis.Edge(picture + 1) <= view) ++picture;
    const std::int64_t offset = std::int64_t(picture) - start;
    indices.push_back(offset >= 0 && offset < count ? std::int32_t(offset) : -1);
  }
  return indices;
}

}  // namespace tessel
