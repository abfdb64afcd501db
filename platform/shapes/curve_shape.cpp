#include "platform/shapes/curve_shape.h"

#include "platform/internal/shape_painter.h"

namespace tessel {

void CurveShape::Paint(ShapePainter& painter, double dx, double dy) const {
  QPainterPath path;
  AddCurve(path, *this, QPointF(-X, -Y));  // about the start point, where it turns
  painter.DrawPath(path, *this, dx, dy, false);
}

}  // namespace tessel
