#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "graphics/filters/filter_rows.h"
#include "graphics/filters/filters.h"
#include "platform/runtime/numeric.h"

namespace tessel::Filters {

namespace {

// A pixel's colour depends only on its channel sum: the colour for each sum.
using SumColours = std::array<std::uint32_t, 766>;

// The shares of the colour, red, green and blue, applied to every sum exactly as a
// pixel-by-pixel walk would: the product converted to an integer, cut at 255.
SumColours ColoursBySum(double fr, double fg, double fb) {
  auto part = [](int sum, double share) {
    const std::int32_t v = ToInt32(double(sum) * share);
    return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  SumColours bySum{};
  for (int t = 0; t < int(bySum.size()); ++t)
    bySum[t] = kOpaque | (part(t, fr) << 16) | (part(t, fg) << 8) | part(t, fb);
  return bySum;
}

// The same colours without a look-up per pixel, which the processor cannot do in
// vector code: each channel as min(255, (sum * m) >> 22), with m the share rounded
// up to 22 fractional bits. That is the exact quotient of the sum and the colour's
// proportions; for most colours it matches the floating-point product at every sum,
// and for the others (where the product falls one below a whole quotient) the
// table serves.
constexpr int kFixedShift = 22;

struct FixedShares {
  std::uint32_t r, g, b;
};

inline std::uint32_t FixedColour(std::uint32_t t, FixedShares m) {
  auto part = [t](std::uint32_t share) {
    const int v = int((t * share) >> kFixedShift);
    return std::uint32_t(v < 255 ? v : 255);
  };
  return kOpaque | (part(m.r) << 16) | (part(m.g) << 8) | part(m.b);
}

// Multipliers that give every sum its colour, or none.
std::optional<FixedShares> FixedSharesFor(const SumColours& bySum, double fr, double fg, double fb) {
  auto multiplier = [](double share) { return std::uint32_t(std::ceil(share * double(1u << kFixedShift))); };
  const FixedShares m{multiplier(fr), multiplier(fg), multiplier(fb)};
  for (std::uint32_t t = 0; t < bySum.size(); ++t)
    if (FixedColour(t, m) != bySum[t]) return std::nullopt;
  return m;
}

TESSEL_WIDE_VECTORS void ShareOutFixedRow(const std::uint32_t* in, std::uint32_t* out, int width, FixedShares m) {
  MapRow(in, out, width, [m](std::uint32_t p) { return FixedColour(ChannelSum(p), m); });
}

// The sums of a run of pixels are formed first, as vector code, and then looked up
// one by one.
TESSEL_WIDE_VECTORS void ShareOutRow(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, int width,
                                     const std::uint32_t* __restrict bySum) {
  constexpr int kRun = 16;
  std::uint32_t sums[kRun];
  int x = 0;
  for (; x + kRun <= width; x += kRun) {
    for (int k = 0; k < kRun; ++k) sums[k] = ChannelSum(in[x + k]);
    for (int k = 0; k < kRun; ++k) out[x + k] = bySum[sums[k]];
  }
  for (; x < width; ++x) out[x] = bySum[ChannelSum(in[x])];
}

}  // namespace

std::shared_ptr<Picture> Colorize(const Picture& src, Color c) {
  const int s = int(c.red) + int(c.green) + int(c.blue);
  if (s == 0) return Grayscale(src);  // black has no proportions to share out
  const double fr = double(c.red) / s, fg = double(c.green) / s, fb = double(c.blue) / s;
  const SumColours bySum = ColoursBySum(fr, fg, fb);
  if (const std::optional<FixedShares> fixed = FixedSharesFor(bySum, fr, fg, fb))
    return MapRows(src, [m = *fixed](const std::uint32_t* in, std::uint32_t* out, int width) {
      ShareOutFixedRow(in, out, width, m);
    });
  return MapRows(src, [&bySum](const std::uint32_t* in, std::uint32_t* out, int width) {
    ShareOutRow(in, out, width, bySum.data());
  });
}

}  // namespace tessel::Filters
