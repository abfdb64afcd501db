#pragma once
// Row loops over 0xAARRGGBB words, kept branch-free so the compiler vectorises them.

#include <cstddef>
#include <cstdint>

namespace tessel {

// Mask level of a mask pixel: the mean of its three channels (its grey for a grey).
inline int MaskLevel(std::uint32_t pixel) {
  return int(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

// Sets count pixels to pixel.
void FillRow(std::uint32_t* out, std::size_t count, std::uint32_t pixel);

// dst = src + dst * (255 - alpha(src)) / 255, src premultiplied, dst opaque.
void BlendRowOver(const std::uint32_t* src, std::uint32_t* dst, std::size_t count);

// Where a row of premultiplied pixels is clear and where opaque: the pixels before
// `begin` and from `end` on are 0 (they leave a destination as it is), those from
// `opaqueBegin` up to `opaqueEnd` have alpha 255 (they replace it). What lies between
// needs the blend. begin <= opaqueBegin <= opaqueEnd <= end; the opaque run is empty
// (at end) when the row has none worth copying. `flat` is the one pixel the whole
// opaque run holds, when it holds one (a flat colour's dab), else 0.
struct RowRuns {
  std::int32_t begin = 0, opaqueBegin = 0, opaqueEnd = 0, end = 0;
  std::uint32_t flat = 0;
};
RowRuns FindRowRuns(const std::uint32_t* row, std::int32_t count);

// BlendRowOver of the source columns from .. to - 1 of `rows` rows, row r's runs in
// runs[r]: the clear ends are not touched, the opaque run is copied and the rest
// blended, which gives the bytes of the whole blend over opaque destinations.
// Source column c of row r lands on dst[r * dstStride + c - from].
void BlendRowsOverByRuns(const std::uint32_t* src, std::size_t srcStride, const RowRuns* runs, std::size_t rows,
                         std::int32_t from, std::int32_t to, std::uint32_t* dst, std::size_t dstStride);

// out = pixel premultiplied by alpha = 255 - mask level (the mean of the mask
// pixel's three channels, which is its grey for a grey mask).
void PremultiplyRow(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* out, std::size_t count);

// out = pixels drawn through mask over white: each pixel weighted by 255 - mask
// level plus white weighted by the level, opaque. The same bytes as PremultiplyRow
// then BlendRowOver onto a white row.
void OverWhiteRow(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* out, std::size_t count);

// OverWhiteRow(texture, OverWhiteRow(shape, transparency)) in one pass, without the
// row between: the texture drawn over white through the shape drawn over white
// through the transparency. A flat transparency or texture passes its one pixel,
// which stands for every pixel of the row.
void OverWhiteThroughOverWhiteRow(const std::uint32_t* shape, const std::uint32_t* transparency, bool flatTransparency,
                                  const std::uint32_t* texture, bool flatTexture, std::uint32_t* out,
                                  std::size_t count);

// Blends count pixels through a mask row (each pixel weighted by 255 - mask level)
// over opaque destination pixels, without keeping a premultiplied copy.
void BlendRowThroughMask(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* dst, std::size_t count);

}  // namespace tessel
