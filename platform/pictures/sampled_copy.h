#pragma once
// The pixels a view zoomed out by a whole factor shows of a picture, packed together.

#include <cstdint>
#include <memory>

#include "platform/pictures/pixel_buffer.h"

namespace tessel {

class Picture;

// Every step-th column and row of a picture, starting at column phaseX and row phaseY
// (each below step).
struct SampleGrid {
  int step = 1;
  int phaseX = 0;
  int phaseY = 0;

  constexpr bool operator==(const SampleGrid&) const = default;
};

// A picture's pixels on one grid: pixel (i, j) of the copy is the picture's pixel
// (phaseX + i x step, phaseY + j x step). A view reading these reads the bytes it
// shows and no others, where reading the picture itself would bring in whole cache
// lines around each shown pixel.
class SampledCopy {
 public:
  // The copy of `picture` on `grid`, or an empty pointer when its memory cannot be had.
  static std::unique_ptr<SampledCopy> Make(const Picture& picture, const SampleGrid& grid);

  const SampleGrid& Grid() const { return grid_; }
  // Reads again the grid pixels inside the picture rectangle [left, right) x [top, bottom).
  void Refresh(const Picture& picture, int left, int top, int right, int bottom);
  // The copy's row for picture row y, which lies on the grid.
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + std::size_t((y - grid_.phaseY) / grid_.step) * std::size_t(width_);
  }

 private:
  SampledCopy(const SampleGrid& grid, int width, int height, PixelBuffer&& pixels)
      : grid_(grid), width_(width), height_(height), pixels_(std::move(pixels)) {}

  SampleGrid grid_;
  int width_;
  int height_;
  PixelBuffer pixels_;
};

}  // namespace tessel
