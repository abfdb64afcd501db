/*
 * Copies a pixel rectangle from one picture into another by clipping its offsets against both
 * pictures at once. Each clipped row is then written through the target's RowSpan. Copying within
 * one picture goes through a temporary buffer.
 */
#include "platform/pictures/copy_pixels.h"

#include <algorithm>
#include <vector>

#include "platform/pictures/picture.h"

namespace tessel {

void CopyPixels(const Picture& source, int sx, int sy, int w, int h, Picture& target, int dx, int dy) {
  // Offsets into the rectangle, clipped against both pictures at once; in 64 bits,
  // so saturated coordinates cannot overflow.
  using Wide = long long;
  // left is the first offset that lies inside both pictures. For example, sx -3 and dx 0 give left
  // 3, so three columns are skipped in both.
  const Wide left = std::max({Wide(0), -Wide(sx), -Wide(dx)});
  const Wide top = std::max({Wide(0), -Wide(sy), -Wide(dy)});
  const Wide right = std::min({Wide(w), Wide(source.Width()) - sx, Wide(target.Width()) - dx});
  const Wide bottom = std::min({Wide(h), Wide(source.Height()) - sy, Wide(target.Height()) - dy});
  if (left >= right || top >= bottom) return;
  const std::size_t count = std::size_t(right - left);
  // Within one picture, a row written early could overwrite source pixels that a later row still
  // reads. So every clipped row is gathered into `rows` before any is written.
  if (&source == &target) {  // overlapping rows: go through a copy
    std::vector<std::uint32_t> rows(count * std::size_t(bottom - top));
    for (Wide row = top; row < bottom; ++row)
      std::copy_n(source.ConstScanLine(sy + row) + sx + left, count, rows.data() + (row - top) * count);
    for (Wide row = top; row < bottom; ++row)
      std::copy_n(rows.data() + (row - top) * count, count,
                  target.RowSpan(int(dy + row), int(dx + left), int(dx + right)));
    return;
  }
  for (Wide row = top; row < bottom; ++row)
    std::copy_n(source.ConstScanLine(sy + row) + sx + left, count,
                target.RowSpan(int(dy + row), int(dx + left), int(dx + right)));
}

}  // namespace tessel
