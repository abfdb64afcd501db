#include "tools/strokes/shape_outline.h"

#include <algorithm>
#include <cmath>

#include "brushes/m_polygon.h"
#include "graphics/curve_bounds.h"
#include "graphics/silhouette_placing.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/pixmap_shape.h"
#include "platform/shapes/round_rect_shape.h"

namespace tessel {
namespace {

void SetOutline(Object2D& shape, std::int32_t b, Color c) {
  shape.Fill = 0;
  shape.Border = 100;
  shape.BorderWidth = b;
  shape.BorderColor = c;
}

// The whole pixels an outline b wide, centred on edges within [left, right] x
// [top, bottom], may touch once smoothed.
mRect StrokeBounds(double left, double top, double right, double bottom, double b) {
  if (b <= 0) return {};
  const double x0 = std::floor(left - b / 2), y0 = std::floor(top - b / 2);
  return mRect{x0, y0, std::ceil(right + b / 2) - x0, std::ceil(bottom + b / 2) - y0};
}

// A box shape drawn with its centre at (cx, cy): a turned one may reach as far as
// its half diagonal.
mRect BoxOutlineBounds(const RectShape& box, double cx, double cy, double b) {
  double rx = std::abs(box.Width) / 2, ry = std::abs(box.Height) / 2;
  if (box.Rotation != 0) rx = ry = std::hypot(rx, ry);
  return StrokeBounds(cx - rx, cy - ry, cx + rx, cy + ry, b);
}

mRect OutlineFigure(Graphics& g, FigureShape& figure, std::int32_t x, std::int32_t y, std::int32_t b, Color c) {
  // The closing line runs from the first curve's start to the last one's end; a
  // figure without curves has neither.
  if (figure.Count() == 0) return {};
  SetOutline(figure, b, c);
  if (Globals::IsTurned(figure)) {
    // Turned, the figure is outlined whole, where its dab holds it.
    const Globals::SilhouettePlacing placing = Globals::PlaceInSilhouette(figure);
    g.DrawObject(figure, x + placing.dx, y + placing.dy);
    return StrokeBounds(x, y, double(x) + placing.width, double(y) + placing.height, b);
  }
  for (int i = 0; i < figure.Count(); ++i) {
    figure.Item(i)->BorderWidth = b;
    figure.Item(i)->BorderColor = c;
  }
  const mRect r = Globals::GetPolygonRect(figure);
  const double dx = ToInt32(x - r.x), dy = ToInt32(y - r.y);
  for (int i = 0; i < figure.Count(); ++i) g.DrawObject(*figure.Item(i), dx, dy);
  CurveShape closing;
  closing.Order = 0;
  closing.X = figure.Item(0)->X;
  closing.Y = figure.Item(0)->Y;
  closing.X2 = figure.Item(figure.Count() - 1)->X2;
  closing.Y2 = figure.Item(figure.Count() - 1)->Y2;
  closing.BorderWidth = b;
  closing.BorderColor = c;
  g.DrawObject(closing, dx, dy);
  // Each curve stays inside the box of its points.
  double left = closing.X, right = closing.X, top = closing.Y, bottom = closing.Y;
  auto take = [&](double px, double py) {
    left = std::min(left, px), right = std::max(right, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
  };
  for (int i = 0; i < figure.Count(); ++i) {
    const CurveShape& curve = *figure.Item(i);
    take(curve.X, curve.Y);
    take(curve.X2, curve.Y2);
    if (curve.Order == 1 || curve.Order == 2) take(curve.ControlX(0), curve.ControlY(0));
    if (curve.Order == 2) take(curve.ControlX(1), curve.ControlY(1));
  }
  return StrokeBounds(left + dx, top + dy, right + dx, bottom + dy, b);
}

}  // namespace

mRect OutlinePolygonAt(Graphics& g, mPolygon& polygon, std::int32_t x, std::int32_t y) {
  polygon.SetCurrentPoints(x, y);
  const auto points = polygon.PointList();
  g.DrawPolygon(points);
  if (points.empty()) return {};
  double left = points[0], right = points[0], top = points[1], bottom = points[1];
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    left = std::min<double>(left, points[i]);
    right = std::max<double>(right, points[i]);
    top = std::min<double>(top, points[i + 1]);
    bottom = std::max<double>(bottom, points[i + 1]);
  }
  // The pen hangs right of and below each point.
  return mRect{left, top, right - left + std::max(1, g.PenWidth), bottom - top + std::max(1, g.PenHeight)};
}

mRect DrawShapeOutline(Graphics& g, const Variant& shape, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h, std::int32_t b, Color c) {
  g.ForeColor = c;
  if (auto polygon = shape.As<mPolygon>()) return OutlinePolygonAt(g, *polygon, x, y);
  if (auto figure = shape.As<FigureShape>()) return OutlineFigure(g, *figure, x, y, b, c);
  if (shape.Is<PixmapShape>()) return {};  // a picture: no outline
  double dx = 0, dy = 0;
  const auto box = shape.As<RectShape>();
  if (!box) return {};
  if (auto round = shape.As<RoundRectShape>()) {
    const mRect r = Globals::GetLineMinRect(ToInt32(round->X), ToInt32(round->Y), ToInt32(round->X + round->Width),
                                            ToInt32(round->Y + round->Height));
    // A turned one's dab grows by as many pixels on each side.
    const Globals::SilhouettePlacing placing = Globals::PlaceInSilhouette(*round);
    dx = ToInt32(x + r.w / 2 - 1) + (placing.width - ToInt32(round->Width)) / 2;
    dy = ToInt32(y + r.h / 2 - 1) + (placing.height - ToInt32(round->Height)) / 2;
  } else if (shape.Is<OvalShape>()) {
    const std::int32_t d = ToInt32(std::max(w, h) / 2.0);
    dx = x + d;
    dy = y + d;
  } else {
    const std::int32_t d = ToInt32(w / 2.0);
    dx = x + d;
    dy = y + d;
  }
  SetOutline(*box, b, c);
  g.DrawObject(*box, dx, dy);
  return BoxOutlineBounds(*box, box->X + dx, box->Y + dy, b);
}

}  // namespace tessel
