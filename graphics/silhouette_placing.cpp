#include "graphics/silhouette_placing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "graphics/curve_bounds.h"
#include "graphics/m_point.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel::Globals {

namespace {

// Every point a figure's drawing may reach towards: the ends and the control
// points of each curve (a curve stays inside the hull of its points).
std::vector<mPoint> FigurePoints(const FigureShape& figure) {
  std::vector<mPoint> points;
  for (int i = 0; i < figure.Count(); ++i) {
    const CurveShape& curve = *figure.Item(i);
    points.push_back({curve.X, curve.Y});
    points.push_back({curve.X2, curve.Y2});
    if (curve.Order != 0) points.push_back({curve.ControlX(0), curve.ControlY(0)});
    if (curve.Order != 0 && curve.Order != 1) points.push_back({curve.ControlX(1), curve.ControlY(1)});
  }
  return points;
}

// The whole pixels to add on both sides of one axis (fewer when negative) so that
// [pivot + low, pivot + high] lies within the grown side; a side never shrinks
// below one pixel.
double Growth(int side, double pivot, double low, double high) {
  // Rounding in turning the points must not cost a pixel on each side.
  constexpr double kSlack = 1e-6;
  double grow = std::ceil(std::max(-(pivot + low), pivot + high - side) - kSlack);
  if (side + 2 * grow < 1) grow = std::ceil((1.0 - side) / 2);
  return grow;
}

// The flat placing grown for the shape turned by rotation about centre (in the
// shape's own coordinates), which flat puts at pivot: every point turned must land
// inside the picture, with the centre kept at the pivot.
SilhouettePlacing Turned(const SilhouettePlacing& flat, mPoint pivot, mPoint centre, const std::vector<mPoint>& points,
                         double rotation) {
  if (flat.width < 1 || flat.height < 1 || points.empty()) return flat;
  // The same turn the drawing makes: clockwise on screen, y pointing down.
  const double c = std::cos(rotation), s = std::sin(rotation);
  auto turn = [c, s](mPoint p) { return mPoint{p.x * c - p.y * s, p.x * s + p.y * c}; };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  mPoint low{kInf, kInf}, high{-kInf, -kInf};
  for (const mPoint& p : points) {
    const mPoint q = turn({p.x - centre.x, p.y - centre.y});
    low = {std::min(low.x, q.x), std::min(low.y, q.y)};
    high = {std::max(high.x, q.x), std::max(high.y, q.y)};
  }
  const double growX = Growth(flat.width, pivot.x, low.x, high.x);
  const double growY = Growth(flat.height, pivot.y, low.y, high.y);
  // The shape turns about its position: the offset brings the turned centre to the
  // grown pivot.
  const mPoint turnedCentre = turn(centre);
  return SilhouettePlacing{ToInt32(flat.width + 2 * growX), ToInt32(flat.height + 2 * growY),
                           pivot.x + growX - turnedCentre.x, pivot.y + growY - turnedCentre.y};
}

SilhouettePlacing FigurePlacing(const FigureShape& figure) {
  const mRect r = GetPolygonRect(figure);
  const SilhouettePlacing flat{ToInt32(r.w), ToInt32(r.h), double(ToInt32(-r.x)), double(ToInt32(-r.y))};
  if (!IsTurned(figure)) return flat;
  // The middle of the box of whole pixels, both ends included.
  const mPoint centre{r.x + (r.w - 1) / 2, r.y + (r.h - 1) / 2};
  const mPoint pivot{flat.dx + centre.x, flat.dy + centre.y};
  return Turned(flat, pivot, centre, FigurePoints(figure), figure.Rotation);
}

SilhouettePlacing RoundRectPlacing(const RoundRectShape& round) {
  const SilhouettePlacing flat{ToInt32(round.Width), ToInt32(round.Height), double(ToInt32(round.Width / 2)),
                               double(ToInt32(round.Height / 2))};
  if (!IsTurned(round)) return flat;
  // Centred on its position, which the flat offset puts at the picture's middle.
  const double w = round.Width / 2, h = round.Height / 2;
  return Turned(flat, {flat.dx, flat.dy}, {0, 0}, {{-w, -h}, {w, -h}, {w, h}, {-w, h}}, round.Rotation);
}

// A square of the given side with the shape's centre in its middle.
SilhouettePlacing Square(int side) {
  const double middle = ToInt32(side / 2.0);
  return {side, side, middle, middle};
}

}  // namespace

bool IsTurned(const Object2D& shape) { return shape.Rotation != 0 && std::isfinite(shape.Rotation); }

SilhouettePlacing PlaceInSilhouette(const Object2D& shape) {
  if (auto figure = dynamic_cast<const FigureShape*>(&shape)) return FigurePlacing(*figure);
  if (auto oval = dynamic_cast<const OvalShape*>(&shape)) return Square(ToInt32(std::max(oval->Width, oval->Height)));
  if (auto round = dynamic_cast<const RoundRectShape*>(&shape)) return RoundRectPlacing(*round);
  if (auto rect = dynamic_cast<const RectShape*>(&shape))
    return Square(ToInt32(std::sqrt(rect->Width * rect->Width + rect->Height * rect->Height)));
  return {};
}

}  // namespace tessel::Globals
