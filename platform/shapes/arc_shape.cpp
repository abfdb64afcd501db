/*
 * Draws the wedge as a path about the shape's position, closed back to the centre, and hands it to
 * the painter to be filled.
 */
#include "platform/shapes/arc_shape.h"

#include <cmath>

#include "platform/internal/shape_painter.h"

namespace tessel {

void ArcShape::Paint(ShapePainter& painter, double dx, double dy) const {
  const QRectF box(-Width / 2, -Height / 2, Width, Height);
  QPainterPath path;
  // A sweep of a full turn or more, either way, draws the whole oval.
  if (std::abs(ArcAngle) >= 2 * std::numbers::pi) {
    path.addEllipse(box);
  } else {
    // Qt counts degrees counter-clockwise on screen; ours turn clockwise.
    const double toDegrees = 180.0 / std::numbers::pi;
    path.moveTo(0, 0);
    path.arcTo(box, -StartAngle * toDegrees, -ArcAngle * toDegrees);
    path.closeSubpath();
  }
  painter.DrawPath(path, *this, dx, dy, true);
}

}  // namespace tessel
