#pragma once

#include <cstdint>
#include <memory>

#include "platform/pictures/picture.h"
#include "platform/runtime/yield.h"

// Row loops marked with this are built twice on x86-64: once for any processor and
// once for processors with 256-bit vectors, picked when the program loads. The
// per-pixel rules are plain integer code, so the wider copy does twice the pixels
// per instruction.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define TESSEL_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define TESSEL_WIDE_VECTORS
#endif

namespace tessel::Filters {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// R + G + B of a 0xFFRRGGBB word, 0 to 765.
inline std::uint32_t ChannelSum(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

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

// out[x] = pixel(in[x]) over one row of 0xFFRRGGBB words. The row goes in runs of a
// fixed length, which the compiler turns into vector code, and the rest one by one.
template <class PixelFn>
inline void MapRow(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, int width, PixelFn pixel) {
  constexpr int kRun = 16;
  int x = 0;
  for (; x + kRun <= width; x += kRun)
    for (int k = 0; k < kRun; ++k) out[x + k] = pixel(in[x + k]);
  for (; x < width; ++x) out[x] = pixel(in[x]);
}

// MapRow over a fixed per-pixel rule, as a row function for MapRows.
template <std::uint32_t (*Pixel)(std::uint32_t)>
TESSEL_WIDE_VECTORS void PixelRow(const std::uint32_t* in, std::uint32_t* out, int width) {
  MapRow(in, out, width, Pixel);
}

// A new picture of the source's size made row by row: `row(in, out, width)` fills
// each result row from the source row of the same index.
template <class RowFn>
std::shared_ptr<Picture> MapRows(const Picture& src, RowFn&& row) {
  const int width = src.Width();
  return BuildByRows(width, src.Height(), [&](std::uint32_t* out, int y) { row(src.ConstScanLine(y), out, width); });
}

}  // namespace tessel::Filters
