/*
 * Keeps a packed copy of a picture's pixels on one sample grid. Make checks the grid and sizes the
 * copy by counting grid positions below each picture edge. It then allocates the copy and fills it
 * with one Refresh over the whole picture. Later Refresh calls copy again only the grid pixels
 * inside a changed rectangle.
 */
#include "platform/pictures/sampled_copy.h"

#include <algorithm>
#include <new>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

// The number of grid positions phase, phase + step, ... below `end` (end >= 0).
int PositionsBelow(int end, int phase, int step) { return end <= phase ? 0 : (end - phase + step - 1) / step; }

}  // namespace

std::unique_ptr<SampledCopy> SampledCopy::Make(const Picture& picture, const SampleGrid& grid) {
  // A step below 2 is refused, and each phase must lie in [0, step).
  if (grid.step < 2 || grid.phaseX < 0 || grid.phaseY < 0 || grid.phaseX >= grid.step || grid.phaseY >= grid.step)
    return nullptr;
  // Width 10, phaseX 1 and step 3 give (10 - 1 + 2) / 3 = 3 columns, which are picture columns 1,
  // 4 and 7.
  const int width = PositionsBelow(picture.Width(), grid.phaseX, grid.step);
  const int height = PositionsBelow(picture.Height(), grid.phaseY, grid.step);
  if (width == 0 || height == 0) return nullptr;
  try {
    // The size is multiplied in size_t so a large width times height does not overflow int; a
    // failed allocation becomes an empty pointer below.
    auto copy = std::unique_ptr<SampledCopy>(
        new SampledCopy(grid, width, height, PixelBuffer(std::size_t(width) * std::size_t(height))));
    copy->Refresh(picture, 0, 0, picture.Width(), picture.Height());
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void SampledCopy::Refresh(const Picture& picture, int left, int top, int right, int bottom) {
  const int step = grid_.step;
  // The count of grid columns left of `left` is the index of the first one at or after it: left 5,
  // phase 1 and step 3 give (5 - 1 + 2) / 3 = 2, which is picture column 7.
  const int firstColumn = PositionsBelow(std::max(0, left), grid_.phaseX, step);
  // The end is clipped to the picture and to the copy, so a rectangle reaching outside is cut, and
  // right <= left copies nothing.
  const int endColumn = std::min(width_, PositionsBelow(std::min(picture.Width(), right), grid_.phaseX, step));
  const int firstRow = PositionsBelow(std::max(0, top), grid_.phaseY, step);
  const int endRow = std::min(height_, PositionsBelow(std::min(picture.Height(), bottom), grid_.phaseY, step));
  for (int j = firstRow; j < endRow; ++j) {
    const std::uint32_t* from = picture.ConstScanLine(grid_.phaseY + j * step) + grid_.phaseX;
    std::uint32_t* to = pixels_.data() + std::size_t(j) * std::size_t(width_);
    for (int i = firstColumn; i < endColumn; ++i) to[i] = from[std::size_t(i) * std::size_t(step)];
  }
}

}  // namespace tessel
