/*
 * Draws the oval as an ellipse path in its centred box, handed to the painter to be filled.
 */
#include "platform/shapes/oval_shape.h"

#include "platform/internal/shape_painter.h"

namespace tessel {

void OvalShape::Paint(ShapePainter& painter, double dx, double dy) const {
  QPainterPath path;
  path.addEllipse(QRectF(-Width / 2, -Height / 2, Width, Height));
  painter.DrawPath(path, *this, dx, dy, true);
}

}  // namespace tessel
