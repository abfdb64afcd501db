#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_ops.h"

namespace tessel {
namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }
std::uint32_t Scaled(std::uint32_t c, std::uint32_t factor) { return std::uint32_t(std::lround(c * factor / 255.0)); }

// Blends the pixels through the mask over dst both ways, through the mask and by
// premultiplying then blending over: each channel of both must be the plain rule.
void ExpectThroughMaskGivesThePlainRule(const std::vector<std::uint32_t>& pixels,
                                        const std::vector<std::uint32_t>& mask, const std::vector<std::uint32_t>& dst,
                                        int round) {
  const std::size_t count = dst.size();
  std::vector<std::uint32_t> through = dst;
  BlendRowThroughMask(pixels.data(), mask.data(), through.data(), count);
  std::vector<std::uint32_t> premultiplied(count), over = dst;
  PremultiplyRow(pixels.data(), mask.data(), premultiplied.data(), count);
  BlendRowOver(premultiplied.data(), over.data(), count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t level = std::uint32_t(MaskLevel(mask[i]));
    for (int shift : {0, 8, 16}) {
      const std::uint32_t expected =
          Scaled(Channel(pixels[i], shift), 255 - level) + Scaled(Channel(dst[i], shift), level);
      ASSERT_EQ(Channel(through[i], shift), expected) << "round " << round << " pixel " << i << " shift " << shift;
      ASSERT_EQ(Channel(over[i], shift), expected) << "round " << round << " pixel " << i << " shift " << shift;
    }
    ASSERT_EQ(through[i] >> 24, 0xFFu);
    ASSERT_EQ(over[i] >> 24, 0xFFu);
  }
}

// A random colour premultiplied by alpha.
std::uint32_t PremultipliedPixel(std::mt19937& random, std::uint32_t alpha) {
  std::uint32_t pixel = alpha << 24;
  for (int shift : {0, 8, 16}) pixel |= Scaled(random() & 0xFF, alpha) << shift;
  return pixel;
}

// The plain rule for one premultiplied pixel over an opaque one.
std::uint32_t PlainOver(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) out |= (Channel(src, shift) + Scaled(Channel(dst, shift), 255 - (src >> 24))) << shift;
  return out;
}

// The plain rule for one pixel premultiplied by 255 - the level of its mask pixel.
std::uint32_t PlainPremultiplied(std::uint32_t pixel, std::uint32_t mask) {
  const std::uint32_t alpha = 255 - std::uint32_t(MaskLevel(mask));
  std::uint32_t out = alpha << 24;
  for (int shift : {0, 8, 16}) out |= Scaled(Channel(pixel, shift), alpha) << shift;
  return out;
}

// Rows long enough for the wide paths and with a tail for the narrow ones, over
// every mask level and random colours: the fast loops must give the plain rule.
TEST(PixelOps, RowLoopsMatchThePlainRule) {
  std::mt19937 random(11);
  constexpr std::size_t kCount = 1027;
  std::vector<std::uint32_t> pixels(kCount), mask(kCount), dst(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    pixels[i] = 0xFF000000u | (random() & 0xFFFFFFu);
    const std::uint32_t level = i % 256;
    mask[i] = i % 3 == 0 ? 0xFF000000u | (random() & 0xFFFFFFu) : 0xFF000000u | level * 0x010101u;
    dst[i] = 0xFF000000u | (random() & 0xFFFFFFu);
  }
  ExpectThroughMaskGivesThePlainRule(pixels, mask, dst, 0);
}

// The premultiplied row holds the mask's alpha and the scaled colour, and drawing
// through a mask over white gives what premultiplying and blending onto a white row
// gives, byte for byte, for grey and coloured masks and pixels of any alpha byte.
TEST(PixelOps, PremultipliedAndOverWhiteRowsMatchTheirPlainRoads) {
  std::mt19937 random(13);
  for (std::size_t count : {std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(263), std::size_t(1031)}) {
    std::vector<std::uint32_t> pixels(count), mask(count);
    for (std::size_t i = 0; i < count; ++i) {
      pixels[i] = random();
      mask[i] = i % 2 ? 0xFF000000u | (i % 256) * 0x010101u : std::uint32_t(random());
    }
    std::vector<std::uint32_t> premultiplied(count), overWhite(count), white(count, 0xFFFFFFFFu);
    PremultiplyRow(pixels.data(), mask.data(), premultiplied.data(), count);
    OverWhiteRow(pixels.data(), mask.data(), overWhite.data(), count);
    BlendRowOver(premultiplied.data(), white.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t alpha = 255 - std::uint32_t(MaskLevel(mask[i]));
      ASSERT_EQ(premultiplied[i] >> 24, alpha) << "pixel " << i;
      for (int shift : {0, 8, 16})
        ASSERT_EQ(Channel(premultiplied[i], shift), Scaled(Channel(pixels[i], shift), alpha)) << "pixel " << i;
      ASSERT_EQ(overWhite[i], white[i]) << "count " << count << " pixel " << i;
    }
  }
}

// A random pixel, or black or white with any alpha byte, or black-looking (level 0).
std::uint32_t AnyBlackOrWhite(std::mt19937& random) {
  const std::uint32_t alpha = random() & 0xFF000000u;
  switch (random() % 4) {
    case 0:
      return alpha;
    case 1:
      return alpha | 0xFFFFFFu;
    case 2:
      return alpha | (random() % 2) << (8 * (random() % 3));
    default:
      return random();
  }
}

// The shape, transparency and texture of a dab's mask in one pass, each of the last
// two flat (of any pixel, clear and black among them) or a row, against two passes
// over white with the flat ones spread to rows: the same bytes. Shapes run black,
// white and any colour (with any alpha byte) at every offset against the wide loop's
// steps, with tails of every length.
TEST(PixelOps, OverWhiteThroughOverWhiteMatchesTwoPassesOverWhite) {
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    const std::size_t count = 1 + random() % 90;
    const bool flatTransparency = round % 2, flatTexture = round / 2 % 2;
    std::vector<std::uint32_t> shape(count), transparency(count), texture(count);
    for (std::size_t i = 0; i < count;) {
      const std::size_t run = 1 + random() % 20;
      const int kind = int(random() % 3);  // black, white, anything
      for (std::size_t k = 0; k < run && i < count; ++k, ++i) {
        const std::uint32_t colour = kind == 0 ? 0u : kind == 1 ? 0xFFFFFFu : random() & 0xFFFFFFu;
        shape[i] = (random() & 0xFF000000u) | colour;
        transparency[i] = flatTransparency && i > 0 ? transparency[0] : AnyBlackOrWhite(random);
        texture[i] = flatTexture && i > 0 ? texture[0] : AnyBlackOrWhite(random);
      }
    }
    std::vector<std::uint32_t> shown(count), twoPasses(count), onePass(count);
    OverWhiteRow(shape.data(), transparency.data(), shown.data(), count);
    OverWhiteRow(texture.data(), shown.data(), twoPasses.data(), count);
    OverWhiteThroughOverWhiteRow(shape.data(), transparency.data(), flatTransparency, texture.data(), flatTexture,
                                 onePass.data(), count);
    ASSERT_EQ(onePass, twoPasses) << "round " << round << " count " << count;
  }
}

// Premultiplied sources with runs of opaque and of clear pixels, at every offset
// against the wide loops' steps, over random destinations: the plain rule still.
TEST(PixelOps, BlendOverRunsOfOpaqueAndClearPixelsMatchesThePlainRule) {
  std::mt19937 random(12);
  constexpr std::size_t kCount = 301;
  std::vector<std::uint32_t> src(kCount), dst(kCount);
  for (int round = 0; round < 40; ++round) {
    std::size_t i = 0;
    while (i < kCount) {
      const std::size_t run = 1 + random() % 24;
      const int kind = int(random() % 3);  // opaque, clear, anything
      for (std::size_t k = 0; k < run && i < kCount; ++k, ++i) {
        const std::uint32_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : random() & 0xFF;
        src[i] = PremultipliedPixel(random, alpha);
        dst[i] = 0xFF000000u | (random() & 0xFFFFFFu);
      }
    }
    std::vector<std::uint32_t> over = dst;
    BlendRowOver(src.data(), over.data(), kCount);
    for (std::size_t j = 0; j < kCount; ++j) {
      for (int shift : {0, 8, 16}) {
        const std::uint32_t expected = Channel(src[j], shift) + Scaled(Channel(dst[j], shift), 255 - (src[j] >> 24));
        ASSERT_EQ(Channel(over[j], shift), expected) << "round " << round << " pixel " << j << " shift " << shift;
      }
      ASSERT_EQ(over[j] >> 24, 0xFFu);
    }
  }
}

// Masks with runs of black, of white and of any grey (black-looking greys among
// them), at every offset against the wide loops' steps: blending through the mask
// gives the plain rule, and what premultiplying and blending over give.
TEST(PixelOps, BlendThroughRunsOfBlackAndWhiteMaskPixelsMatchesThePlainRule) {
  std::mt19937 random(13);
  constexpr std::size_t kCount = 301;
  std::vector<std::uint32_t> pixels(kCount), mask(kCount), dst(kCount);
  for (int round = 0; round < 40; ++round) {
    std::size_t i = 0;
    while (i < kCount) {
      const std::size_t run = 1 + random() % 24;
      const int kind = int(random() % 4);  // black, white, nearly black, anything
      for (std::size_t k = 0; k < run && i < kCount; ++k, ++i) {
        const std::uint32_t grey = kind == 0 ? 0u : kind == 1 ? 0xFFFFFFu : kind == 2 ? random() % 3 : random();
        mask[i] = (random() & 0xFF000000u) | (grey & 0xFFFFFFu);
        pixels[i] = random();
        dst[i] = 0xFF000000u | (random() & 0xFFFFFFu);
      }
    }
    ExpectThroughMaskGivesThePlainRule(pixels, mask, dst, round);
    if (HasFailure()) return;
  }
}

// Every short length at every start against the steps of eight, so the wide loops'
// masked last steps are held to the plain rule too: over, and through a mask.
TEST(PixelOps, ShortBlendsOverMatchThePlainRule) {
  std::mt19937 random(16);
  constexpr std::size_t kRow = 64;
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t count = 0; count <= 40; ++count) {
      std::vector<std::uint32_t> src(kRow), dst(kRow);
      for (std::size_t i = 0; i < kRow; ++i) {
        src[i] = PremultipliedPixel(random, random() & 0xFF);
        dst[i] = 0xFF000000u | (random() & 0xFFFFFFu);
      }
      // Masks all black, all white (with any alpha byte) or of any pixels.
      std::vector<std::uint32_t> pixels(kRow), mask(kRow);
      for (std::size_t i = 0; i < kRow; ++i) {
        pixels[i] = random();
        const std::uint32_t alpha = random() & 0xFF000000u;
        mask[i] = count % 3 == 0 ? alpha : count % 3 == 1 ? alpha | 0xFFFFFFu : std::uint32_t(random());
      }
      std::vector<std::uint32_t> over = dst, through = dst;
      BlendRowOver(src.data() + start, over.data() + start, count);
      BlendRowThroughMask(pixels.data() + start, mask.data() + start, through.data() + start, count);
      for (std::size_t j = 0; j < kRow; ++j) {
        const bool inside = j >= start && j < start + count;
        ASSERT_EQ(over[j], inside ? PlainOver(src[j], dst[j]) : dst[j])
            << "start " << start << " count " << count << " pixel " << j;
        ASSERT_EQ(through[j], inside ? PlainOver(PlainPremultiplied(pixels[j], mask[j]), dst[j]) : dst[j])
            << "start " << start << " count " << count << " pixel " << j << " through a mask";
      }
    }
  }
}

// Every length at every start against the wide loops' steps: the pixels std::fill_n
// sets and no others.
TEST(PixelOps, FillRowSetsWhatFillNSets) {
  std::mt19937 random(18);
  constexpr std::size_t kRow = 128;
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t count = 0; count + start <= kRow; ++count) {
      std::vector<std::uint32_t> row(kRow);
      for (auto& p : row) p = random();
      const std::uint32_t pixel = random();
      std::vector<std::uint32_t> plain = row;
      std::fill_n(plain.begin() + std::ptrdiff_t(start), count, pixel);
      FillRow(row.data() + start, count, pixel);
      ASSERT_EQ(row, plain) << "start " << start << " count " << count;
    }
  }
}

// A premultiplied row shaped like a dab's: clear ends, edges of any alpha, opaque
// stretches (or none) of random colours or of one flat colour, and now and then
// clear or odd pixels inside.
std::vector<std::uint32_t> DabRow(std::mt19937& random, std::size_t width) {
  std::vector<std::uint32_t> row(width, 0);
  const std::size_t a = random() % (width + 1), b = random() % (width + 1);
  const std::size_t begin = std::min(a, b), end = std::max(a, b);
  const std::size_t edge = random() % 12;
  const std::uint32_t flat = random() % 2 ? 0xFF000000u | (random() & 0xFFFFFFu) : 0;
  for (std::size_t i = begin; i < end; ++i) {
    const bool nearEdge = i < begin + edge || i + edge >= end;
    const int kind = int(random() % 40);
    const std::uint32_t alpha = nearEdge || kind == 0 ? random() & 0xFF : kind == 1 ? 0 : 255;
    row[i] = alpha == 255 && flat ? flat : PremultipliedPixel(random, alpha);
  }
  return row;
}

TEST(PixelOps, RowRunsHoldClearEndsAndAnOpaqueRun) {
  std::mt19937 random(14);
  for (int round = 0; round < 2000; ++round) {
    const std::size_t width = 1 + random() % 90;
    const auto row = DabRow(random, width);
    const RowRuns r = FindRowRuns(row.data(), std::int32_t(width));
    ASSERT_LE(0, r.begin);
    ASSERT_LE(r.begin, r.opaqueBegin);
    ASSERT_LE(r.opaqueBegin, r.opaqueEnd);
    ASSERT_LE(r.opaqueEnd, r.end);
    ASSERT_LE(r.end, std::int32_t(width));
    for (std::int32_t i = 0; i < std::int32_t(width); ++i) {
      if (i < r.begin || i >= r.end) {
        ASSERT_EQ(row[std::size_t(i)], 0u) << "round " << round << " pixel " << i;
      }
      if (i >= r.opaqueBegin && i < r.opaqueEnd) {
        ASSERT_EQ(row[std::size_t(i)] >> 24, 0xFFu) << "round " << round << " pixel " << i;
      }
    }
    // The run's one pixel is named when, and only when, it has one.
    const bool flat = r.opaqueBegin < r.opaqueEnd &&
                      std::all_of(row.begin() + r.opaqueBegin, row.begin() + r.opaqueEnd,
                                  [&](std::uint32_t p) { return p == row[std::size_t(r.opaqueBegin)]; });
    ASSERT_EQ(r.flat, flat ? row[std::size_t(r.opaqueBegin)] : 0u) << "round " << round;
    // The ends are tight: the first and last pixels inside are not clear.
    if (r.begin < r.end) {
      ASSERT_NE(row[std::size_t(r.begin)], 0u);
      ASSERT_NE(row[std::size_t(r.end - 1)], 0u);
    }
  }
}

// Rows drawn by their runs, cut at random columns, against blending the whole cut
// row over opaque destinations: the same bytes.
TEST(PixelOps, BlendingByRunsGivesTheBytesOfTheWholeBlend) {
  std::mt19937 random(15);
  for (int round = 0; round < 300; ++round) {
    const std::size_t width = 1 + random() % 300, rows = 1 + random() % 6;
    std::vector<std::uint32_t> src;
    std::vector<RowRuns> runs;
    for (std::size_t r = 0; r < rows; ++r) {
      const auto row = DabRow(random, width);
      src.insert(src.end(), row.begin(), row.end());
      runs.push_back(FindRowRuns(row.data(), std::int32_t(width)));
    }
    const bool cut = random() % 2;
    const auto from = std::int32_t(cut ? random() % width : 0);
    const auto to = std::int32_t(cut ? from + 1 + random() % (width - std::size_t(from)) : width);
    const std::size_t stride = std::size_t(to - from) + random() % 5;
    std::vector<std::uint32_t> dst(rows * stride);
    for (auto& d : dst) d = 0xFF000000u | (random() & 0xFFFFFFu);
    std::vector<std::uint32_t> plain = dst, byRuns = dst;
    for (std::size_t r = 0; r < rows; ++r)
      BlendRowOver(src.data() + r * width + std::size_t(from), plain.data() + r * stride, std::size_t(to - from));
    BlendRowsOverByRuns(src.data(), width, runs.data(), rows, from, to, byRuns.data(), stride);
    ASSERT_EQ(byRuns, plain) << "round " << round << " width " << width << " columns " << from << ".." << to;
  }
}

}  // namespace
}  // namespace tessel
