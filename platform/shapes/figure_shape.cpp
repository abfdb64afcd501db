/*
 * Keeps the figure's curves as shared objects and draws them all as one closed path, so a change
 * to a curve got from Item shows in the figure.
 */
#include "platform/shapes/figure_shape.h"

#include "platform/internal/shape_painter.h"

namespace tessel {

std::shared_ptr<CurveShape> FigureShape::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return curves_[static_cast<std::size_t>(i)];
}

void FigureShape::Append(std::shared_ptr<CurveShape> curve) {
  if (curve) curves_.push_back(std::move(curve));
}

void FigureShape::Paint(ShapePainter& painter, double dx, double dy) const {
  if (curves_.empty()) return;
  QPainterPath path;
  // Winding fill, not Qt's default odd-even rule, so a region the outline goes round twice in one
  // direction stays filled.
  path.setFillRule(Qt::WindingFill);
  for (const auto& curve : curves_) AddCurve(path, *curve, QPointF(0, 0));
  path.closeSubpath();
  painter.DrawPath(path, *this, dx, dy, true);
}

}  // namespace tessel
