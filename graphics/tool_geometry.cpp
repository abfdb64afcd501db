/*
 * Works out repaint and selection boxes and distance tests from integer point pairs. Widths are
 * computed in 64 bits.
 */
#include "graphics/tool_geometry.h"

#include <algorithm>
#include <cmath>

#include "brushes/m_polygon.h"
#include "platform/runtime/numeric.h"

namespace tessel::Globals {

namespace {

// |a - b| without overflowing 32 bits.
double Distance(std::int32_t a, std::int32_t b) { return double(std::abs(std::int64_t(a) - std::int64_t(b))); }

}  // namespace

mRect GetLineRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The 10-pixel margin on each side adds 20 to each size.
  return mRect{double(std::min(x1, x2)) - 10, double(std::min(y1, y2)) - 10, Distance(x2, x1) + 20,
               Distance(y2, y1) + 20};
}

mRect GetLineMinRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The + 1 counts both end pixels: x values 3 and 7 give a width of 5.
  return mRect{double(std::min(x1, x2)), double(std::min(y1, y2)), Distance(x2, x1) + 1, Distance(y2, y1) + 1};
}

mRect MakeRectFromPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return GetLineMinRect(x1, y1, x2, y2);
}

mRect MakeRectFromPoly(const mPolygon& p) { return mRect{double(p.x), double(p.y), double(p.width), double(p.height)}; }

bool hipotenusa(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t limit) {
  const double dx = Distance(x1, x2), dy = Distance(y1, y2);
  // Because the test is >=, a distance equal to limit passes; for example, the points (0,0) and
  // (3,4) with limit 5 give true.
  return std::sqrt(std::pow(dx, 2) + std::pow(dy, 2)) >= double(limit);
}

mPoint GetCenter(const mRect& r) { return NewPoint(ToInt32(r.x + r.w / 2 - 0.33), ToInt32(r.y + r.h / 2 - 0.33)); }

}  // namespace tessel::Globals
