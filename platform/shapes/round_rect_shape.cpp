/*
 * Draws a rounded rectangle about the shape's position: the corner sizes are halved into radii, so
 * CornerWidth 10 gives radius 5, and negative sizes count as 0.
 */
#include "platform/shapes/round_rect_shape.h"

#include <algorithm>

#include "platform/internal/shape_painter.h"

namespace tessel {

void RoundRectShape::Paint(ShapePainter& painter, double dx, double dy) const {
  QPainterPath path;
  path.addRoundedRect(QRectF(-Width / 2, -Height / 2, Width, Height), std::max(0.0, CornerWidth / 2),
                      std::max(0.0, CornerHeight / 2));
  painter.DrawPath(path, *this, dx, dy, true);
}

}  // namespace tessel
