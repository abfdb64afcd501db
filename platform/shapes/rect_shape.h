#pragma once

#include "platform/shapes/object_2d.h"

namespace tessel {

// A rectangle of Width x Height centred on its position. Ovals, rounded rectangles
// and pixmaps are kinds of it, so a type test asks for them first.
class RectShape : public Object2D {
 public:
  double Width = 0;
  double Height = 0;

  void Paint(ShapePainter& painter, double dx, double dy) const override;
};

}  // namespace tessel
