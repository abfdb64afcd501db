#include "tools/nearest_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/picture.h"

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

void DrawByIndices(Picture& view, std::int32_t left, std::int32_t top,
                   std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                   const Picture* source, Color outside) {
  const std::uint32_t grey = outside.Pixel();
  const std::size_t width = columns.size();
  // One run of consecutive source columns copies as a block: the common case at
  // magnification 1.
  const bool straight =
      width > 0 && columns.front() >= 0 && columns.back() == columns.front() + std::int32_t(width) - 1;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    std::uint32_t* out = view.ScanLine(top + std::int32_t(j)) + left;
    const std::int32_t row = rows[j];
    if (row < 0 || source == nullptr) {
      std::fill_n(out, width, grey);
      continue;
    }
    const std::uint32_t* in = source->ConstScanLine(row);
    if (straight) {
      std::memcpy(out, in + columns.front(), width * sizeof(std::uint32_t));
      continue;
    }
    for (std::size_t i = 0; i < width; ++i) {
      const std::int32_t column = columns[i];
      out[i] = column >= 0 ? in[column] : grey;
    }
  }
}

}  // namespace tessel
