#include <cstdint>

#include "graphics/filters/filter_rows.h"
#include "graphics/filters/filters.h"

namespace tessel::Filters {

namespace {

// Round(sum / 3): a sum never lands on a half, so this is (sum + 1) / 3 exactly.
inline std::uint32_t Grey(std::uint32_t p) {
  const std::uint32_t k = (ChannelSum(p) + 1) / 3;
  return kOpaque | (k << 16) | (k << 8) | k;
}

inline std::uint32_t Complement(std::uint32_t p) { return kOpaque | (~p & 0xFFFFFFu); }

}  // namespace

std::shared_ptr<Picture> Grayscale(const Picture& src) { return MapRows(src, PixelRow<Grey>); }

std::shared_ptr<Picture> Invert(const Picture& src) { return MapRows(src, PixelRow<Complement>); }

}  // namespace tessel::Filters
