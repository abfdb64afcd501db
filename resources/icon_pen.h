#pragma once
// Drawing for the icons: every routine takes coordinates in units of a 100 x 100
// square laid over the whole icon, and line widths in pixels of a 40-pixel icon, so
// one drawing serves the 25, 30 and 40 pixel buttons alike.

#include <initializer_list>
#include <vector>

#include "platform/pictures/color.h"

namespace tessel {
class Graphics;
class Picture;
}  // namespace tessel

namespace tessel::resources {

// The colours of one button state.
struct Ink {
  Color face;    // the button's face
  Color line;    // strokes and outlines
  Color accent;  // fills that mark the choice
  Color mark;    // control points and other small marks
};

struct UnitPoint {
  double x = 0;
  double y = 0;
};

class IconPen {
 public:
  IconPen(Picture& picture, const Ink& ink);

  const Ink& ink() const { return ink_; }

  // A straight stroke of the given width, centred on the line.
  void Line(UnitPoint a, UnitPoint b, double width, Color color);
  void Polyline(std::initializer_list<UnitPoint> points, double width, Color color);
  void Polyline(const std::vector<UnitPoint>& points, double width, Color color);
  void FillPolygon(std::initializer_list<UnitPoint> points, Color color);
  // Outlines stay inside their box.
  void Oval(double x, double y, double w, double h, double width, Color color);
  void FillOval(double x, double y, double w, double h, Color color);
  void Rect(double x, double y, double w, double h, double width, Color color);
  void FillRect(double x, double y, double w, double h, Color color);
  void RoundRect(double x, double y, double w, double h, double corner, double width, Color color);
  // A cubic curve from a to b bent by the control points c0 and c1.
  void Curve(UnitPoint a, UnitPoint c0, UnitPoint c1, UnitPoint b, double width, Color color);
  // A box shaded across from left to right.
  void Ramp(double x, double y, double w, double h, Color left, Color right);
  // A small square handle centred on p.
  void Handle(UnitPoint p, Color color);

 private:
  struct PixelBox {
    int x, y, w, h;
  };
  // Sets the pen's colour and width, and answers the box in pixels.
  PixelBox Pen(double x, double y, double w, double h, double width, Color color);
  double X(double u) const;
  double Y(double u) const;
  int Px(double u) const;
  int Py(double u) const;
  int Width(double width) const;

  Picture& picture_;
  Graphics& g_;
  Ink ink_;
};

}  // namespace tessel::resources
