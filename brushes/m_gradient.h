#pragma once

#include <cstdint>
#include <string>

#include "platform/pictures/color.h"
#include "platform/runtime/object.h"

namespace tessel {

// A two-colour gradient independent of any picture size. The painters live in
// graphics/gradient_painting.h.
//
// type: "o" circle, "i" inset circle, "h" horizontal, "v" vertical, "r" square,
// "f" free; anything else paints nothing. x and y place the centre in percent of
// the picture's width and height; color1 is the centre's colour, color2 the far
// one; slope (for "f") is rise over run with y counted upwards.
class mGradient : public Object {
 public:
  std::string type;
  double x = 0;
  double y = 0;
  Color color1;
  Color color2;
  double slope = 0;

  virtual void copy(const mGradient& source);
  virtual void SetProperties(Color color1, Color color2, double slope, const std::string& type, std::int32_t x,
                             std::int32_t y);
  // A quarter turn clockwise, matching a picture turned the same way.
  virtual void RotateRight();
  virtual void FlipHorizontal();
  virtual void FlipVertical();
};

}  // namespace tessel
