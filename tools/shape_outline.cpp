/*
 * Draws the outline of a shape held in a Variant at a given place, choosing by its type. A polygon
 * is moved to (x, y) and drawn with the pen, and a figure's segments are drawn and then closed. A
 * picture gets nothing, while round rectangles, ovals and rectangles are switched to border only
 * and drawn offset from (x, y). The pen colour is set to c first in every case.
 */
#include "tools/shape_outline.h"

#include <algorithm>

#include "brushes/m_polygon.h"
#include "graphics/curve_bounds.h"
#include "graphics/tool_geometry.h"
#include "platform/figure_shape.h"
#include "platform/graphics.h"
#include "platform/numeric.h"
#include "platform/oval_shape.h"
#include "platform/pixmap_shape.h"
#include "platform/round_rect_shape.h"
#include "platform/variant.h"

namespace tessel {
namespace {

// Turns the shape passed in into a border-only one, changing that shape itself.
void SetOutline(Object2D& shape, std::int32_t b, Color c) {
  shape.Fill = 0;
  shape.Border = 100;
  shape.BorderWidth = b;
  shape.BorderColor = c;
}

void OutlineFigure(Graphics& g, FigureShape& figure, std::int32_t x, std::int32_t y, std::int32_t b, Color c) {
  // The closing line runs from the first curve's start to the last one's end; a
  // figure without curves has neither.
  if (figure.Count() == 0) return;
  SetOutline(figure, b, c);
  for (int i = 0; i < figure.Count(); ++i) {
    figure.Item(i)->BorderWidth = b;
    figure.Item(i)->BorderColor = c;
  }
  const mRect r = Globals::GetPolygonRect(figure);
  // Moves the figure so its bounding rectangle's top-left lands at (x, y): a figure whose
  // rectangle starts at x 30, drawn at x 10, shifts by -20.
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
}

}  // namespace

void OutlinePolygonAt(Graphics& g, mPolygon& polygon, std::int32_t x, std::int32_t y) {
  polygon.SetCurrentPoints(x, y);
  g.DrawPolygon(polygon.PointList());
}

void DrawShapeOutline(Graphics& g, const Variant& shape, std::int32_t x, std::int32_t y, std::int32_t w,
                      std::int32_t h, std::int32_t b, Color c) {
  g.ForeColor = c;
  if (auto polygon = shape.As<mPolygon>()) {
    OutlinePolygonAt(g, *polygon, x, y);
  } else if (auto figure = shape.As<FigureShape>()) {
    OutlineFigure(g, *figure, x, y, b, c);
  } else if (shape.Is<PixmapShape>()) {
    // A picture: no outline.
  } else if (auto round = shape.As<RoundRectShape>()) {
    SetOutline(*round, b, c);
    const mRect r = Globals::GetLineMinRect(ToInt32(round->X), ToInt32(round->Y), ToInt32(round->X + round->Width),
                                            ToInt32(round->Y + round->Height));
    // For a 40 x 20 shape the position handed on is (x + 19, y + 9).
    g.DrawObject(*round, ToInt32(x + r.w / 2 - 1), ToInt32(y + r.h / 2 - 1));
  } else if (auto oval = shape.As<OvalShape>()) {
    SetOutline(*oval, b, c);
    // One offset for both axes, taken from the larger side: 30 x 10 gives 15.
    const std::int32_t d = ToInt32(std::max(w, h) / 2.0);
    g.DrawObject(*oval, x + d, y + d);
  } else if (auto rect = shape.As<RectShape>()) {
    SetOutline(*rect, b, c);
    // Only the width is used, on both axes.
    const std::int32_t d = ToInt32(w / 2.0);
    g.DrawObject(*rect, x + d, y + d);
  }
}

}  // namespace tessel
