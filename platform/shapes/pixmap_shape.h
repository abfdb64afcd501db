#pragma once

#include <memory>

#include "platform/shapes/rect_shape.h"

namespace tessel {

class Picture;

// A picture placed as a shape: its source rectangle drawn scaled into the
// Width x Height box centred on the position, turned by Rotation, through the
// picture's mask. Fill and Border do not apply. When new, the source rectangle is
// the whole picture and the box has the picture's size.
class PixmapShape : public RectShape {
 public:
  explicit PixmapShape(std::shared_ptr<tessel::Picture> picture);

  // The picture drawn, the very object.
  const std::shared_ptr<tessel::Picture>& Image() const { return picture_; }

  double SourceLeft = 0;
  double SourceTop = 0;
  double SourceWidth = 0;
  double SourceHeight = 0;

  void Paint(ShapePainter& painter, double dx, double dy) const override;

 private:
  std::shared_ptr<tessel::Picture> picture_;
};

}  // namespace tessel
