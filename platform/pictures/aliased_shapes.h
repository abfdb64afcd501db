#pragma once
// Ovals and rounded rectangles without anti-aliasing, decided pixel by pixel at
// the pixels' centres in whole numbers, so each shape is exactly symmetric in both
// axes within its rectangle.

#include <cstdint>

namespace tessel {

class Picture;

// A rounded rectangle of width x height pixels whose corners are quarter ellipses
// cornerWidth x cornerHeight across (each limited to the side, below 0 square). An
// oval is the rounded rectangle whose corners are as large as the rectangle.
struct RoundedBox {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t cornerWidth = 0;
  std::int64_t cornerHeight = 0;
};

// The pixels of row `row` (0 to height - 1) of the box that the shape covers: from
// `left` up to, not including, width - left. None when left reaches half the width.
std::int64_t RowInset(const RoundedBox& box, std::int64_t row);

// Fills the box placed at (x, y) in colour `pixel`; with a ring width above 0 (and
// the ring's height), only the ring between the box and the same shape inset by the
// ring on every side (corners shrunk by twice the ring), the box whole when the
// inset leaves nothing. What falls outside the picture is left out.
void FillAliased(Picture& picture, std::int64_t x, std::int64_t y, const RoundedBox& box, std::uint32_t pixel,
                 std::int64_t ringWidth = 0, std::int64_t ringHeight = 0);

}  // namespace tessel
