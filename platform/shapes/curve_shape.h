#pragma once

#include <array>

#include "platform/shapes/object_2d.h"

namespace tessel {

// One segment from (X, Y) to (X2, Y2): a straight line (Order 0), a quadratic curve
// bent by control point 0 (Order 1) or a cubic curve bent by control points 0 and 1
// (Order 2). Drawn alone it shows only its outline. Rotation turns it about (X, Y).
class CurveShape : public Object2D {
 public:
  double X2 = 0;
  double Y2 = 0;
  int Order = 0;
  // The number of straight pieces the curve stood for; kept as data, the curve
  // itself is drawn smooth.
  int Segments = 0;

  // Control points 0 and 1; an index other than 0 or 1 reaches control point 1 for
  // indices above 0 and control point 0 below.
  double& ControlX(int i) { return controlX_[Slot(i)]; }
  double& ControlY(int i) { return controlY_[Slot(i)]; }
  double ControlX(int i) const { return controlX_[Slot(i)]; }
  double ControlY(int i) const { return controlY_[Slot(i)]; }

  void Paint(ShapePainter& painter, double dx, double dy) const override;

 private:
  static int Slot(int i) { return i > 0 ? 1 : 0; }
  std::array<double, 2> controlX_{};
  std::array<double, 2> controlY_{};
};

}  // namespace tessel
