#include <cstdint>

#include "graphics/filter_rows.h"
#include "graphics/filters.h"

namespace tessel::Filters {

namespace {

// The channels that are not kept.
constexpr std::uint32_t kRest = 127;

inline std::uint32_t Keep(bool red, bool green, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  const bool blue = !red && !green;
  return 0xFF000000u | ((red ? r : kRest) << 16) | ((green ? g : kRest) << 8) | (blue ? b : kRest);
}

}  // namespace

std::shared_ptr<Picture> Max(const Picture& src) {
  return MapPixels(src, [](std::uint32_t p) {
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Ties go to the earlier channel.
    const bool red = g <= r && b <= r;
    const bool green = g > r && b <= g;
    return Keep(red, green, r, g, b);
  });
}

std::shared_ptr<Picture> Min(const Picture& src) {
  return MapPixels(src, [](std::uint32_t p) {
    const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Ties go to the later channel.
    const bool red = r < g && r < b;
    const bool green = r >= g && g < b;
    return Keep(red, green, r, g, b);
  });
}

}  // namespace tessel::Filters
