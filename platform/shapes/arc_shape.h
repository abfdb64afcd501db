#pragma once

#include <numbers>

#include "platform/shapes/oval_shape.h"

namespace tessel {

// A wedge of the oval: from StartAngle, sweeping ArcAngle (radians, clockwise on
// screen from the positive x axis). The whole oval when new.
class ArcShape : public OvalShape {
 public:
  double StartAngle = 0;
  double ArcAngle = 2 * std::numbers::pi;

  void Paint(ShapePainter& painter, double dx, double dy) const override;
};

}  // namespace tessel
