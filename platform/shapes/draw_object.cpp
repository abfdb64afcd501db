#include "platform/internal/shape_painter.h"
#include "platform/pictures/graphics.h"
#include "platform/shapes/object_2d.h"

namespace tessel {

void Graphics::DrawObject(const Object2D& shape, double dx, double dy) {
  ShapePainter painter(picture_, *this);
  shape.Paint(painter, dx, dy);
}

}  // namespace tessel
