#pragma once

#include "platform/shapes/rect_shape.h"

namespace tessel {

// An ellipse filling the Width x Height box centred on its position.
class OvalShape : public RectShape {
 public:
  // The number of straight pieces the outline stood for; kept as data, the oval is
  // drawn smooth.
  int Segments = 0;

  void Paint(ShapePainter& painter, double dx, double dy) const override;
};

}  // namespace tessel
