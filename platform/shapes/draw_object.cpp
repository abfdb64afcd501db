/*
 * Draws a shape onto the picture behind these Graphics by wrapping the picture's pixels as an
 * image and letting a ShapePainter on it do the work.
 */
#include "platform/internal/qt_bridge.h"
#include "platform/internal/shape_painter.h"
#include "platform/pictures/graphics.h"
#include "platform/shapes/object_2d.h"

namespace tessel {

void Graphics::DrawObject(const Object2D& shape, double dx, double dy) {
  QImage image = WrapForPainting(picture_, QRect());
  QPainter painter(&image);
  ShapePainter shapes(painter, image.rect(), !UseOldRenderer, SmoothScaling, &picture_);
  shape.Paint(shapes, dx, dy);
}

}  // namespace tessel
