/*
 * Steps a ColorRamp's three channels: the constructor sets start and step, Step and Skip add steps
 * to the current values, Restart returns them to the start, and Current reads them.
 */
#include "graphics/color_ramp.h"

#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"

namespace tessel {

ColorRamp::ColorRamp(Color from, Color toward, double steps) {
  const int a[3] = {from.red, from.green, from.blue};
  const int b[3] = {toward.red, toward.green, toward.blue};
  for (int c = 0; c < 3; ++c) {
    start_[c] = value_[c] = float(a[c]);
    // For 0 toward 255 over 10 steps the step is 25.5, rounded to float.
    step_[c] = float(double(b[c] - a[c]) / steps);
  }
}

void ColorRamp::Step() {
  for (int c = 0; c < 3; ++c) value_[c] = value_[c] + step_[c];
}

void ColorRamp::Skip(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    const float r = value_[0], g = value_[1], b = value_[2];
    Step();
    // Once a step no longer moves any channel, no later step will.
    if (r == value_[0] && g == value_[1] && b == value_[2]) return;
    // Yields once every 65536 steps.
    if ((i & 0xFFFF) == 0xFFFF) YieldToEventLoop();
  }
}

void ColorRamp::Restart() {
  for (int c = 0; c < 3; ++c) value_[c] = start_[c];
}

Color ColorRamp::Current() const { return RGB(ToInt32(value_[0]), ToInt32(value_[1]), ToInt32(value_[2])); }

}  // namespace tessel
