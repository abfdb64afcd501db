#pragma once

#include "platform/pictures/color.h"
#include "platform/runtime/object.h"

namespace tessel {

class ShapePainter;

// A vector shape. Each kind places itself relative to its position (X, Y): boxes
// (rectangles, ovals, rounded rectangles, pixmaps) are centred on it, figure and
// curve points are measured from it. Graphics::DrawObject draws a shape.
class Object2D : public Object {
 public:
  double X = 0;
  double Y = 0;
  // Radians, turning clockwise on screen about the shape's position.
  double Rotation = 0;
  // Opacities of the fill and the outline, in percent: 0 draws none, 100 full strength.
  double Fill = 100;
  double Border = 100;
  Color FillColor;    // black
  Color BorderColor;  // black
  // Width of the outline, centred on the shape's edge; 0 or less draws no outline.
  double BorderWidth = 1;

  // Draws the shape with its position moved by (dx, dy).
  virtual void Paint(ShapePainter& painter, double dx, double dy) const = 0;

 protected:
  Object2D() = default;
};

}  // namespace tessel
