/*
 * Draws icon pictograms onto one picture through its graphics object. It turns units of a 100 x
 * 100 square into this picture's pixels, and line widths given for a 40-pixel icon into this
 * picture's widths. Every routine sets the colour and pen size it needs before it draws, so calls
 * may come in any order. Box shapes go through Pen, which sets the pen and rounds the box to
 * pixels.
 */
#include "resources/icon_pen.h"

#include <algorithm>

#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/shapes/curve_shape.h"
#include "resources/pixel_fill.h"

namespace tessel::resources {

IconPen::IconPen(Picture& picture, const Ink& ink) : picture_(picture), g_(picture.GetGraphics()), ink_(ink) {
  g_.UseOldRenderer = false;
}

// Units scale by the picture's own size: on a 40-pixel picture, u = 50 gives 20.
double IconPen::X(double u) const { return u * picture_.Width() / 100.0; }
double IconPen::Y(double u) const { return u * picture_.Height() / 100.0; }
int IconPen::Px(double u) const { return ToInt32(Round(X(u))); }
int IconPen::Py(double u) const { return ToInt32(Round(Y(u))); }
// Scaled against 40 and never below one pixel. On a 30-pixel icon, width 3 gives 2.25, which
// rounds to 2.
int IconPen::Width(double width) const { return std::max(1, ToInt32(Round(width * picture_.Width() / 40.0))); }

void IconPen::Line(UnitPoint a, UnitPoint b, double width, Color color) { Polyline({a, b}, width, color); }

void IconPen::Polyline(std::initializer_list<UnitPoint> points, double width, Color color) {
  Polyline(std::vector<UnitPoint>(points), width, color);
}

void IconPen::Polyline(const std::vector<UnitPoint>& points, double width, Color color) {
  const int w = Width(width);
  // The pen hangs right of and below its point; move it back so the stroke is centred.
  const int back = w / 2;
  g_.ForeColor = color;
  g_.PenWidth = g_.PenHeight = w;
  // Each neighbouring pair of points gives one segment, so a list of fewer than two points draws
  // nothing.
  for (std::size_t i = 1; i < points.size(); ++i)
    g_.DrawLine(Px(points[i - 1].x) - back, Py(points[i - 1].y) - back, Px(points[i].x) - back, Py(points[i].y) - back);
}

void IconPen::FillPolygon(std::initializer_list<UnitPoint> points, Color color) {
  std::vector<int> flat;
  for (const UnitPoint& p : points) {
    flat.push_back(Px(p.x));
    flat.push_back(Py(p.y));
  }
  g_.ForeColor = color;
  g_.FillPolygon(flat);
}

void IconPen::Oval(double x, double y, double w, double h, double width, Color color) {
  const PixelBox b = Pen(x, y, w, h, width, color);
  g_.DrawOval(b.x, b.y, b.w, b.h);
}

void IconPen::FillOval(double x, double y, double w, double h, Color color) {
  const PixelBox b = Pen(x, y, w, h, 1, color);
  g_.FillOval(b.x, b.y, b.w, b.h);
}

void IconPen::Rect(double x, double y, double w, double h, double width, Color color) {
  const PixelBox b = Pen(x, y, w, h, width, color);
  g_.DrawRect(b.x, b.y, b.w, b.h);
}

void IconPen::FillRect(double x, double y, double w, double h, Color color) {
  const PixelBox b = Pen(x, y, w, h, 1, color);
  g_.FillRect(b.x, b.y, b.w, b.h);
}

void IconPen::RoundRect(double x, double y, double w, double h, double corner, double width, Color color) {
  const PixelBox b = Pen(x, y, w, h, width, color);
  g_.DrawRoundRect(b.x, b.y, b.w, b.h, Px(corner), Py(corner));
}

IconPen::PixelBox IconPen::Pen(double x, double y, double w, double h, double width, Color color) {
  g_.ForeColor = color;
  g_.PenWidth = g_.PenHeight = Width(width);
  // Width and height come from rounding both edges rather than the size alone, so boxes that meet
  // in units also meet in pixels, with no gap or overlap.
  return {Px(x), Py(y), Px(x + w) - Px(x), Py(y + h) - Py(y)};
}

void IconPen::Curve(UnitPoint a, UnitPoint c0, UnitPoint c1, UnitPoint b, double width, Color color) {
  // A lone curve's points are all in the picture's own coordinates.
  CurveShape curve;
  curve.Order = 2;
  curve.X = X(a.x);
  curve.Y = Y(a.y);
  curve.X2 = X(b.x);
  curve.Y2 = Y(b.y);
  curve.ControlX(0) = X(c0.x);
  curve.ControlY(0) = Y(c0.y);
  curve.ControlX(1) = X(c1.x);
  curve.ControlY(1) = Y(c1.y);
  curve.BorderColor = color;
  // Unlike Width, this width is neither rounded nor held at one pixel or more.
  curve.BorderWidth = width * picture_.Width() / 40.0;
  g_.DrawObject(curve, 0, 0);
}

void IconPen::Ramp(double x, double y, double w, double h, Color left, Color right) {
  const int x0 = Px(x);
  const int x1 = Px(x + w);
  for (int px = x0; px < x1; ++px) {
    // Each pixel column gets its own colour: columns 2 to 5 get t = 0, 1/3, 2/3 and 1. A box one
    // column wide takes left, and an empty box draws nothing.
    g_.ForeColor = Mix(left, right, x1 - x0 > 1 ? double(px - x0) / (x1 - x0 - 1) : 0.0);
    g_.FillRect(px, Py(y), 1, Py(y + h) - Py(y));
  }
}

void IconPen::Handle(UnitPoint p, Color color) {
  // At least 3 pixels so the handle shows on small icons; on a 30-pixel icon, Width(4) is 3.
  const int side = std::max(3, Width(4));
  g_.ForeColor = color;
  g_.FillRect(Px(p.x) - side / 2, Py(p.y) - side / 2, side, side);
}

}  // namespace tessel::resources
