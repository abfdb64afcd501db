/*
 * Tests the rectangle and distance helpers of the tool geometry from tables of cases. GetLineRect
 * pads the box of two points, while GetLineMinRect and MakeRectFromPoints give the tight box
 * counting both end pixels. hipotenusa tells whether a distance reaches a limit, GetCenter
 * truncates, and MakeRectFromPoly returns a polygon's stored box.
 */
#include "graphics/tool_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "brushes/m_polygon.h"

namespace tessel {
namespace {

struct RectCase {
  std::int32_t x1, y1, x2, y2;
  // Both expected rectangles are x, y, width and height.
  mRect line, minimal;
};

TEST(ToolGeometry, LineRectangles) {
  // From (30, 10) to (20, 40) the tight box is at (20, 10) and is 11 x 31, both end pixels
  // counted. The padded box is at (10, 0) and is 30 x 50, 10 more on each side, without the extra
  // pixel. End points may come in either order. The last case spans the whole int32 range, so its
  // widths pass 32 bits.
  const RectCase cases[] = {
      {5, 5, 5, 5, {-5, -5, 20, 20}, {5, 5, 1, 1}},
      {30, 10, 20, 40, {10, 0, 30, 50}, {20, 10, 11, 31}},
      {20, 40, 30, 10, {10, 0, 30, 50}, {20, 10, 11, 31}},
      {-3, 7, 4, -2, {-13, -12, 27, 29}, {-3, -2, 8, 10}},
      {INT32_MIN, 0, INT32_MAX, 0, {INT32_MIN - 10.0, -10, 4294967295.0 + 20, 20}, {INT32_MIN, 0, 4294967296.0, 1}},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(Globals::GetLineRect(c.x1, c.y1, c.x2, c.y2), c.line) << c.x1 << "," << c.y1;
    EXPECT_EQ(Globals::GetLineMinRect(c.x1, c.y1, c.x2, c.y2), c.minimal) << c.x1 << "," << c.y1;
    EXPECT_EQ(Globals::MakeRectFromPoints(c.x1, c.y1, c.x2, c.y2), c.minimal) << c.x1 << "," << c.y1;
  }
}

TEST(ToolGeometry, HipotenusaPassesAtTheLimit) {
  struct Case {
    std::int32_t x1, y1, x2, y2, limit;
    bool far;
  };
  const Case cases[] = {
      {0, 0, 3, 4, 5, true},  {0, 0, 3, 4, 6, false},
      {3, 4, 0, 0, 5, true},  {7, 7, 7, 7, 0, true},
      {7, 7, 7, 7, -3, true}, {7, 7, 7, 8, 1, true},
      {0, 0, 1, 1, 2, false}, {INT32_MIN, 0, INT32_MAX, 0, INT32_MAX, true},
  };
  // far holds when the distance is at least the limit. The 3-4-5 case is true at 5 and false at 6,
  // any distance meets a zero or negative limit, and the diagonal 1.41 falls short of 2. The full
  // int32 span also counts as far at INT32_MAX.
  for (const Case& c : cases)
    EXPECT_EQ(Globals::hipotenusa(c.x1, c.y1, c.x2, c.y2, c.limit), c.far)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " limit " << c.limit;
}

TEST(ToolGeometry, GetCenter) {
  EXPECT_EQ(Globals::GetCenter({10, 20, 5, 7}), (mPoint{12, 23}));
  EXPECT_EQ(Globals::GetCenter({0, 0, 4, 4}), (mPoint{1, 1}));  // 1.67 truncates
  // A 1 x 1 rectangle's centre is its own origin.
  EXPECT_EQ(Globals::GetCenter({0, 0, 1, 1}), (mPoint{0, 0}));
}

TEST(ToolGeometry, MakeRectFromPolyReadsTheStoredBox) {
  mPolygon p;
  p.x = 3;
  p.y = 4;
  p.width = 10;
  p.height = 0;
  p.AddPoint(100, 100);  // not measured again
  // The box comes back as the fields were set by hand, zero height included.
  EXPECT_EQ(Globals::MakeRectFromPoly(p), (mRect{3, 4, 10, 0}));
}

}  // namespace
}  // namespace tessel
