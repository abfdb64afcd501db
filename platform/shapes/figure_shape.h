#pragma once

#include <memory>
#include <vector>

#include "platform/shapes/curve_shape.h"

namespace tessel {

// A closed figure made of curves joined end to start; its curves' points are
// relative to the figure's position, and their own colours and widths are not used
// when the figure is drawn as a whole.
class FigureShape : public Object2D {
 public:
  int Count() const { return static_cast<int>(curves_.size()); }
  // The curve at index i (0 to Count() - 1), the very object; empty out of range.
  std::shared_ptr<CurveShape> Item(int i) const;
  // Adds the very curve object; an empty pointer is ignored.
  void Append(std::shared_ptr<CurveShape> curve);

  void Paint(ShapePainter& painter, double dx, double dy) const override;

 private:
  std::vector<std::shared_ptr<CurveShape>> curves_;
};

}  // namespace tessel
