/*
 * Draws a picture as a shape: the constructor sizes the box and source to the picture, and Paint
 * gives the painter both rectangles.
 */
#include "platform/shapes/pixmap_shape.h"

#include "platform/internal/shape_painter.h"
#include "platform/pictures/picture.h"

namespace tessel {

PixmapShape::PixmapShape(std::shared_ptr<tessel::Picture> picture) : picture_(std::move(picture)) {
  // With no picture every size stays 0, and Paint then draws nothing.
  if (!picture_) return;
  Width = SourceWidth = picture_->Width();
  Height = SourceHeight = picture_->Height();
}

void PixmapShape::Paint(ShapePainter& painter, double dx, double dy) const {
  if (!picture_) return;
  painter.DrawPicture(*picture_, QRectF(SourceLeft, SourceTop, SourceWidth, SourceHeight),
                      QRectF(-Width / 2, -Height / 2, Width, Height), *this, dx, dy);
}

}  // namespace tessel
