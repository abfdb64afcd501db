#include <array>
#include <cmath>
#include <numbers>

#include "brushes/m_polygon.h"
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

// A polygon of count points on a circle, every second one pulled in to inner times
// the radius when inner is below 1 (a star).
Variant RingPolygon(int count, double radius, double inner, double turn) {
  auto polygon = std::make_shared<mPolygon>();
  for (int i = 0; i < count; ++i) {
    const double r = (i % 2 == 1) ? radius * inner : radius;
    const double a = turn + 2 * std::numbers::pi * i / count;
    polygon->AddPoint(ToInt32(Round(50 + r * std::cos(a))), ToInt32(Round(50 + r * std::sin(a))));
  }
  polygon->SetValues();
  return polygon;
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
      RingPolygon(10, 50, 0.45, -std::numbers::pi / 2),  // five-pointed star
      RingPolygon(3, 50, 1, -std::numbers::pi / 2),      // triangle
      RingPolygon(6, 50, 1, 0),                          // hexagon
      Heart(),
  };
}

}  // namespace tessel::resources
