#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/filters/filters.h"
#include "platform/runtime/yield.h"

namespace tessel::Filters {

namespace {

// A quarter turn reads the source down its columns. Working in square tiles keeps
// the source rows a tile touches (256 rows of 1 KB) in the cache until the tile is
// done; smaller tiles measured slower, as each run of writes gets shorter.
constexpr int kTile = 256;

// Builds the Height x Width result; `clockwise` picks the direction. Result pixel
// (x, y) reads source (y, H - 1 - x) turning right and (W - 1 - y, x) turning left.
std::shared_ptr<Picture> QuarterTurn(const Picture& src, bool clockwise) {
  const int srcWidth = src.Width(), srcHeight = src.Height();
  const int width = srcHeight, height = srcWidth;  // the result's size
  auto result = Picture::New(width, height);
  if (!result) return nullptr;
  const std::uint32_t* in = src.ConstBits();
  std::uint32_t* out = result->Bits();
  const std::ptrdiff_t stride = srcWidth;
  for (int ty = 0; ty < height; ty += kTile) {
    const int yEnd = std::min(ty + kTile, height);
    for (int tx = 0; tx < width; tx += kTile) {
      const int xEnd = std::min(tx + kTile, width);
      for (int y = ty; y < yEnd; ++y) {
        std::uint32_t* dst = out + std::size_t(y) * std::size_t(width);
        // The source pixel for result (x, y) and how it moves as x grows.
        const std::uint32_t* from;
        std::ptrdiff_t step;
        if (clockwise) {
          from = in + (std::ptrdiff_t(srcHeight - 1 - tx) * stride + y);
          step = -stride;
        } else {
          from = in + (std::ptrdiff_t(tx) * stride + (srcWidth - 1 - y));
          step = stride;
        }
        for (int x = tx; x < xEnd; ++x, from += step) dst[x] = *from;
      }
    }
    YieldToEventLoop();
  }
  return result;
}

}  // namespace

std::shared_ptr<Picture> RotateRight(const Picture& src) { return QuarterTurn(src, true); }

std::shared_ptr<Picture> RotateLeft(const Picture& src) { return QuarterTurn(src, false); }

}  // namespace tessel::Filters
