#pragma once

#include <cstdint>

#include "platform/pictures/color.h"

namespace tessel {

// The colour of a gradient painter: three channels, each with a single-precision
// current value and step, moving in equal steps from one colour toward another.
// Each step is the channels' difference divided by the number of steps, rounded to
// single precision, and every sum is rounded to single precision too, so long
// ramps drift exactly as the painters' pixels expect.
class ColorRamp {
 public:
  ColorRamp(Color from, Color toward, double steps);

  void Step();
  // n steps at once, without drawing (for lines that fall outside the picture).
  void Skip(std::int64_t n);
  // Back to the starting colour.
  void Restart();
  // The current values, each converted to an integer.
  Color Current() const;

 private:
  float start_[3];
  float value_[3];
  float step_[3];
};

}  // namespace tessel
