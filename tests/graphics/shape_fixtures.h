/*
 * Builds curve and figure shapes for the shape tests. Line sets a curve's two end points and its
 * border width. Quadratic and Cubic start from Line, raise Order, and fill control points 0 and 1.
 * Figure and Polyline append the curves to a new figure in the order given.
 */
#pragma once
// Curves and figures for the shape routine tests.

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/shapes/vector_shapes.h"

namespace tessel::testing {

inline std::shared_ptr<CurveShape> Line(double x, double y, double x2, double y2, double borderWidth = 1) {
  auto c = std::make_shared<CurveShape>();
  c->X = x, c->Y = y, c->X2 = x2, c->Y2 = y2;
  c->BorderWidth = borderWidth;
  return c;
}

inline std::shared_ptr<CurveShape> Quadratic(double x, double y, double x2, double y2, std::pair<double, double> c0) {
  // Quadratic passes no border width, so its curve keeps Line's default width of 1.
  auto c = Line(x, y, x2, y2);
  c->Order = 1;
  c->ControlX(0) = c0.first, c->ControlY(0) = c0.second;
  return c;
}

inline std::shared_ptr<CurveShape> Cubic(double x, double y, double x2, double y2, std::pair<double, double> c0,
                                         std::pair<double, double> c1) {
  auto c = Quadratic(x, y, x2, y2, c0);
  c->Order = 2;
  c->ControlX(1) = c1.first, c->ControlY(1) = c1.second;
  return c;
}

inline std::shared_ptr<FigureShape> Figure(std::initializer_list<std::shared_ptr<CurveShape>> curves,
                                           double borderWidth = 1) {
  auto f = std::make_shared<FigureShape>();
  // An empty list gives a figure with no curves, which the rasterising tests expect to give no
  // picture.
  for (const auto& c : curves) f->Append(c);
  f->BorderWidth = borderWidth;
  return f;
}

// A closed figure of straight lines through the points.
inline std::shared_ptr<FigureShape> Polyline(std::initializer_list<std::pair<double, double>> points) {
  auto f = std::make_shared<FigureShape>();
  const auto* p = points.begin();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = p[i];
    // The modulo joins the last point back to the first, so n points give n lines and a closed
    // figure. One point gives a single zero-length line, and no points give no lines.
    const auto& b = p[(i + 1) % points.size()];
    f->Append(Line(a.first, a.second, b.first, b.second));
  }
  return f;
}

}  // namespace tessel::testing
