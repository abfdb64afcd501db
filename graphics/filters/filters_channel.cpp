#include <cstdint>

#include "graphics/filters/filter_rows.h"
#include "graphics/filters/filters.h"

namespace tessel::Filters {

namespace {

// Opaque, with 127 in every channel that is not kept.
constexpr std::uint32_t kRest = 0xFF7F7F7Fu;

// Keeps one channel of p and sets the other two to 127. The choice is made with
// masks rather than branches, so rows of pixels run as vector code.
inline std::uint32_t KeepOne(std::uint32_t p, bool red, bool green) {
  const std::uint32_t keep = (0xFF0000u & -std::uint32_t(red)) | (0x00FF00u & -std::uint32_t(green)) |
                             (0x0000FFu & -std::uint32_t(!red & !green));
  return kRest ^ ((p ^ kRest) & keep);
}

// Channels as signed ints compare in one vector instruction.
struct Channels {
  int r, g, b;
  explicit Channels(std::uint32_t p) : r(int(p >> 16) & 0xFF), g(int(p >> 8) & 0xFF), b(int(p) & 0xFF) {}
};

inline std::uint32_t Largest(std::uint32_t p) {
  const Channels c(p);
  // Ties go to the earlier channel.
  const bool red = (c.g <= c.r) & (c.b <= c.r);
  const bool green = (c.g > c.r) & (c.b <= c.g);
  return KeepOne(p, red, green);
}

inline std::uint32_t Smallest(std::uint32_t p) {
  const Channels c(p);
  // Ties go to the later channel.
  const bool red = (c.r < c.g) & (c.r < c.b);
  const bool green = (c.r >= c.g) & (c.g < c.b);
  return KeepOne(p, red, green);
}

}  // namespace

std::shared_ptr<Picture> Max(const Picture& src) { return MapRows(src, PixelRow<Largest>); }

std::shared_ptr<Picture> Min(const Picture& src) { return MapRows(src, PixelRow<Smallest>); }

}  // namespace tessel::Filters
