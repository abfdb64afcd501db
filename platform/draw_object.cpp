/*
 * Draws a 2D shape into this graphics' picture, shifted by dx and dy, through a ShapePainter made
 * for this one call.
 */
#include "platform/graphics.h"
#include "platform/object_2d.h"
#include "platform/shape_painter.h"

namespace tessel {

void Graphics::DrawObject(const Object2D& shape, double dx, double dy) {
  ShapePainter painter(picture_, *this);
  shape.Paint(painter, dx, dy);
}

}  // namespace tessel
