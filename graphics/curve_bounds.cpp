#include "graphics/curve_bounds.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/tool_geometry.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"
#include "platform/shapes/figure_shape.h"

namespace tessel::Globals {

namespace {

// Which control points join the start and end point of a curve. The point rule is
// what bounding boxes use; the repaint areas follow the drawing's branches, which
// treat every Order other than 0 and 1 as cubic.
enum class ControlRule { Points, Branches };

struct Extent {
  std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;

  void Merge(const Extent& other) {
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
  }
};

int ControlPointsUsed(const CurveShape& curve, ControlRule rule) {
  if (rule == ControlRule::Points) return curve.Order == 2 ? 2 : curve.Order > 0 ? 1 : 0;
  return curve.Order == 0 ? 0 : curve.Order == 1 ? 1 : 2;
}

// The smallest and largest coordinate on one axis; converting once at the end gives
// what converting every value would, as the conversion is monotone.
void AxisRange(const CurveShape& curve, bool xAxis, ControlRule rule, std::int32_t& low, std::int32_t& high) {
  double lo = xAxis ? curve.X : curve.Y;
  double hi = lo;
  auto take = [&](double v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  take(xAxis ? curve.X2 : curve.Y2);
  const int controls = ControlPointsUsed(curve, rule);
  for (int i = 0; i < controls; ++i) take(xAxis ? curve.ControlX(i) : curve.ControlY(i));
  low = ToInt32(lo);
  high = ToInt32(hi);
}

Extent CurveExtent(const CurveShape& curve, ControlRule rule) {
  Extent e;
  AxisRange(curve, true, rule, e.minX, e.maxX);
  AxisRange(curve, false, rule, e.minY, e.maxY);
  return e;
}

// |a - b| as a Double, without overflowing 32 bits.
double Span(std::int32_t high, std::int32_t low) { return double(std::llabs(std::int64_t(high) - low)); }

// The curve's box, its corner moved out by bw + margin and its size grown by
// 1.5 bw + 2 margin; every field a whole number.
mRect GrownCurveRect(const CurveShape& curve, std::int32_t margin) {
  const std::int32_t bw = ToInt32(curve.BorderWidth);
  const Extent e = CurveExtent(curve, ControlRule::Branches);
  return mRect{double(std::int64_t(e.minX) - bw - margin), double(std::int64_t(e.minY) - bw - margin),
               double(ToInt32(Span(e.maxX, e.minX) + 1.5 * bw + 2 * margin)),
               double(ToInt32(Span(e.maxY, e.minY) + 1.5 * bw + 2 * margin))};
}

}  // namespace

std::int32_t GetCurveMinOrMax(const CurveShape& curve, std::string_view axis, std::string_view mode) {
  if ((axis != "x" && axis != "y") || (mode != "min" && mode != "max")) return 0;
  std::int32_t low = 0, high = 0;
  AxisRange(curve, axis == "x", ControlRule::Points, low, high);
  return mode == "min" ? low : high;
}

mRect GetPolygonRect(const FigureShape& figure) {
  const int n = figure.Count();
  if (n == 0) return mRect{};
  Extent e = CurveExtent(*figure.Item(0), ControlRule::Points);
  for (int i = 1; i < n; ++i) {
    e.Merge(CurveExtent(*figure.Item(i), ControlRule::Points));
    YieldToEventLoop();
  }
  return GetLineMinRect(e.minX, e.minY, e.maxX, e.maxY);
}

mRect GetCurveRectWithPoints(const CurveShape& curve) { return GrownCurveRect(curve, 5); }

mRect GetCurveRectWithLines(const CurveShape& curve) { return GrownCurveRect(curve, 0); }

mRect GetFigureRectWithLines(const FigureShape& figure) {
  const int n = figure.Count();
  if (n == 0) return mRect{};
  const std::int32_t bw = ToInt32(figure.BorderWidth);
  Extent e;
  for (int i = 0; i < n; ++i) {
    const Extent curve = CurveExtent(*figure.Item(i), ControlRule::Branches);
    if (i == 0) {
      e = curve;
    } else {
      e.Merge(curve);
    }
    YieldToEventLoop();
  }
  // The sizes stay fractional: an odd border width leaves a half.
  return mRect{double(std::int64_t(e.minX) - bw), double(std::int64_t(e.minY) - bw),
               Span(e.maxX, e.minX) + 1.5 * bw + 1, Span(e.maxY, e.minY) + 1.5 * bw + 1};
}

}  // namespace tessel::Globals
