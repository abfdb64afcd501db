#pragma once

#include "platform/shapes/rect_shape.h"

namespace tessel {

// A rectangle with rounded corners; CornerWidth and CornerHeight are the sizes of the
// ellipse that rounds each corner.
class RoundRectShape : public RectShape {
 public:
  double CornerWidth = 10;
  double CornerHeight = 10;
  // The number of straight pieces the corners stood for; kept as data.
  int Segments = 0;

  void Paint(ShapePainter& painter, double dx, double dy) const override;
};

}  // namespace tessel
