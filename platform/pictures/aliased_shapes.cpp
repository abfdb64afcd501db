#include "platform/pictures/aliased_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

using Wide = unsigned __int128;

// The largest r with r * r <= n.
std::uint64_t SquareRoot(Wide n) {
  auto r = std::uint64_t(std::sqrt(static_cast<long double>(n)));
  while (Wide(r) * r > n) --r;
  while (Wide(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Fills columns [from, to) of the box's row at (x, y) clipped to the picture.
void FillSpan(Picture& picture, std::int64_t x, std::int64_t y, std::int64_t from, std::int64_t to,
              std::uint32_t pixel) {
  const std::int64_t left = std::max<std::int64_t>(0, x + from);
  const std::int64_t right = std::min<std::int64_t>(picture.Width(), x + to);
  if (left >= right) return;
  std::fill_n(picture.RowSpan(int(y), int(left), int(right)), right - left, pixel);
}

}  // namespace

std::int64_t RowInset(const RoundedBox& box, std::int64_t row) {
  // Twice the coordinates, so pixel centres and the box's centre are whole numbers:
  // the box spans 0 to 2 x width, pixel i's centre lies at 2i + 1, the centre at width.
  const std::int64_t w = box.width, h = box.height;
  const std::int64_t rw = std::clamp<std::int64_t>(box.cornerWidth, 0, w);
  const std::int64_t rh = std::clamp<std::int64_t>(box.cornerHeight, 0, h);
  // How far the row's centre lies past the straight part of the sides, in the corner.
  const std::int64_t dy = std::max<std::int64_t>(0, std::abs(2 * row + 1 - h) - (h - rh));
  if (rw == 0 || rh == 0 || dy == 0) return 0;
  // The corner ellipse: dx^2 rh^2 + dy^2 rw^2 <= rw^2 rh^2 (dy < rh here).
  const Wide reach = Wide(rw) * Wide(rw) * (Wide(rh) * Wide(rh) - Wide(dy) * Wide(dy));
  const std::int64_t dx = std::int64_t(SquareRoot(reach) / std::uint64_t(rh));
  // Pixel i is covered when |2i + 1 - w| <= dx + w - rw.
  const std::int64_t gap = w - (dx + w - rw) - 1;  // 2 x left >= gap
  return gap <= 0 ? 0 : (gap + 1) / 2;
}

void FillAliased(Picture& picture, std::int64_t x, std::int64_t y, const RoundedBox& box, std::uint32_t pixel,
                 std::int64_t ringWidth, std::int64_t ringHeight) {
  if (box.width <= 0 || box.height <= 0) return;
  const bool ring = ringWidth > 0 && ringHeight > 0 && 2 * ringWidth < box.width && 2 * ringHeight < box.height;
  const RoundedBox inner{box.width - 2 * ringWidth, box.height - 2 * ringHeight, box.cornerWidth - 2 * ringWidth,
                         box.cornerHeight - 2 * ringHeight};
  const std::int64_t first = std::max<std::int64_t>(0, -y);
  const std::int64_t last = std::min<std::int64_t>(box.height, picture.Height() - y);
  for (std::int64_t row = first; row < last; ++row) {
    const std::int64_t left = RowInset(box, row), right = box.width - left;
    if (left >= right) continue;
    if (!ring || row < ringHeight || row >= box.height - ringHeight) {
      FillSpan(picture, x, y + row, left, right, pixel);
      continue;
    }
    const std::int64_t hole = ringWidth + RowInset(inner, row - ringHeight);
    const std::int64_t holeEnd = box.width - hole;
    if (hole >= holeEnd) {
      FillSpan(picture, x, y + row, left, right, pixel);
      continue;
    }
    FillSpan(picture, x, y + row, left, std::max(left, hole), pixel);
    FillSpan(picture, x, y + row, std::min(right, holeEnd), right, pixel);
  }
}

}  // namespace tessel
