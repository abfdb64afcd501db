#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/runtime/numeric.h"
#include "platform/shapes/vector_shapes.h"
#include "resources/starter_materials.h"

namespace tessel::resources {
namespace {

template <class Box>
Variant BoxShape(double width, double height) {
  auto shape = std::make_shared<Box>();
  shape->Width = width;
  shape->Height = height;
  return shape;
}

// A figure of straight segments through count points on a circle of the given radius
// about (50, 50), every second one pulled in to inner times the radius when inner is
// below 1 (a star). The points are whole pixels, then measured from the middle of
// their bounding box: a figure turns about its position, so turned it stays centred
// where it stood.
Variant RingFigure(int count, double radius, double inner, double turn) {
  std::vector<std::array<int, 2>> points;
  for (int i = 0; i < count; ++i) {
    const double r = (i % 2 == 1) ? radius * inner : radius;
    const double a = turn + 2 * std::numbers::pi * i / count;
    points.push_back({ToInt32(Round(50 + r * std::cos(a))), ToInt32(Round(50 + r * std::sin(a)))});
  }
  std::array<int, 2> middle{};
  for (int axis : {0, 1}) {
    const auto [low, high] = std::ranges::minmax(points, {}, [axis](const auto& p) { return p[axis]; });
    middle[axis] = (low[axis] + high[axis]) / 2;
  }
  auto figure = std::make_shared<FigureShape>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& from = points[i];
    const auto& to = points[(i + 1) % points.size()];
    auto line = std::make_shared<CurveShape>();
    line->X = from[0] - middle[0];
    line->Y = from[1] - middle[1];
    line->X2 = to[0] - middle[0];
    line->Y2 = to[1] - middle[1];
    figure->Append(line);
  }
  return figure;
}

// A heart of four cubic curves, measured from its middle.
Variant Heart() {
  struct Segment {
    double x, y, c0x, c0y, c1x, c1y, x2, y2;
  };
  constexpr std::array<Segment, 4> kSegments{{
      {0, 45, -20, 25, -50, 10, -50, -5},
      {-50, -5, -50, -45, -5, -45, 0, -25},
      {0, -25, 5, -45, 50, -45, 50, -5},
      {50, -5, 50, 10, 20, 25, 0, 45},
  }};
  auto figure = std::make_shared<FigureShape>();
  for (const Segment& s : kSegments) {
    auto curve = std::make_shared<CurveShape>();
    curve->Order = 2;
    curve->X = s.x;
    curve->Y = s.y;
    curve->X2 = s.x2;
    curve->Y2 = s.y2;
    curve->ControlX(0) = s.c0x;
    curve->ControlY(0) = s.c0y;
    curve->ControlX(1) = s.c1x;
    curve->ControlY(1) = s.c1y;
    figure->Append(curve);
  }
  return figure;
}

}  // namespace

std::vector<Variant> StarterShapes() {
  return {
      BoxShape<OvalShape>(100, 100),
      BoxShape<RectShape>(100, 100),
      BoxShape<RoundRectShape>(100, 80),
      BoxShape<OvalShape>(100, 50),
      RingFigure(10, 50, 0.45, -std::numbers::pi / 2),  // five-pointed star
      RingFigure(3, 50, 1, -std::numbers::pi / 2),      // triangle
      RingFigure(6, 50, 1, 0),                          // hexagon
      Heart(),
  };
}

}  // namespace tessel::resources
