#pragma once

#include <cstdint>
#include <memory>

#include "platform/picture.h"
#include "platform/yield.h"

namespace tessel::Filters {

// Runs `row(dst, y)` for each row of a new width x height picture, top to bottom,
// yielding between rows; an empty pointer when the picture cannot be made.
template <class RowFn>
std::shared_ptr<Picture> BuildByRows(int width, int height, RowFn&& row) {
  auto result = Picture::New(width, height);
  if (!result) return nullptr;
  std::uint32_t* bits = result->Bits();
  for (int y = 0; y < height; ++y) {
    row(bits + std::size_t(y) * std::size_t(width), y);
    YieldToEventLoop();
  }
  return result;
}

// A new picture of the source's size whose pixels are `pixel(source pixel)`; the
// function sees 0xFFRRGGBB words and returns the same. Rows go in runs of a fixed
// length, which the compiler turns into vector code; the rest goes one by one.
template <class PixelFn>
std::shared_ptr<Picture> MapPixels(const Picture& src, PixelFn&& pixel) {
  constexpr int kRun = 16;
  const int width = src.Width();
  return BuildByRows(width, src.Height(), [&](std::uint32_t* __restrict dst, int y) {
    const std::uint32_t* __restrict in = src.ConstScanLine(y);
    int x = 0;
    for (; x + kRun <= width; x += kRun)
      for (int k = 0; k < kRun; ++k) dst[x + k] = pixel(in[x + k]);
    for (; x < width; ++x) dst[x] = pixel(in[x]);
  });
}

}  // namespace tessel::Filters
