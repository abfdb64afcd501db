#include <array>
#include <cstdint>

#include "graphics/filter_rows.h"
#include "graphics/filters.h"
#include "platform/numeric.h"

namespace tessel::Filters {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

inline std::uint32_t ChannelSum(std::uint32_t p) {
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
}

}  // namespace

std::shared_ptr<Picture> Grayscale(const Picture& src) {
  // Round(sum / 3): a sum never lands on a half, so this is (sum + 1) / 3 exactly.
  return MapPixels(src, [](std::uint32_t p) {
    const std::uint32_t k = (ChannelSum(p) + 1) / 3;
    return kOpaque | (k << 16) | (k << 8) | k;
  });
}

std::shared_ptr<Picture> Colorize(const Picture& src, Color c) {
  const int s = int(c.red) + int(c.green) + int(c.blue);
  if (s == 0) return Grayscale(src);  // black has no proportions to share out
  const double fr = double(c.red) / s, fg = double(c.green) / s, fb = double(c.blue) / s;
  // A pixel's result depends only on its channel sum (0 to 765), so each sum's
  // colour is worked out once, by the same arithmetic a per-pixel walk would use.
  auto part = [](int sum, double share) {
    const std::int32_t v = ToInt32(double(sum) * share);
    return std::uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  std::array<std::uint32_t, 766> bySum{};
  for (int t = 0; t < int(bySum.size()); ++t)
    bySum[t] = kOpaque | (part(t, fr) << 16) | (part(t, fg) << 8) | part(t, fb);
  return MapPixels(src, [&bySum](std::uint32_t p) { return bySum[ChannelSum(p)]; });
}

std::shared_ptr<Picture> Invert(const Picture& src) {
  return MapPixels(src, [](std::uint32_t p) { return kOpaque | (~p & 0xFFFFFFu); });
}

}  // namespace tessel::Filters
