/*
 * Converts hue, saturation and value to an opaque RGB Color with the six-sector HSV model. The hue
 * is first wrapped into [0, 1), and saturation and value are clamped into [0, 1], so any double
 * gives a colour, including NaN or infinity.
 */
#include "platform/pictures/color.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/numeric.h"

namespace tessel {

Color HSV(double hue, double saturation, double value) {
  if (!std::isfinite(hue)) hue = 0;
  hue -= std::floor(hue);
  const double s = std::clamp(std::isnan(saturation) ? 0.0 : saturation, 0.0, 1.0);
  const double v = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
  const double h6 = hue * 6.0;
  // Worked example: hue 0.5, s 1, v 1 gives h6 3, sector 3 and f 0, so p is 0, q is 1, and the
  // result is RGB(0, 255, 255).
  const int sector = static_cast<int>(h6) % 6;
  const double f = h6 - std::floor(h6);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 0:
      r = v;
      g = t;
      b = p;
      break;
    case 1:
      r = q;
      g = v;
      b = p;
      break;
    case 2:
      r = p;
      g = v;
      b = t;
      break;
    case 3:
      r = p;
      g = q;
      b = v;
      break;
    case 4:
      r = t;
      g = p;
      b = v;
      break;
    default:
      r = v;
      g = p;
      b = q;
      break;
  }
  auto byte = [](double c) { return static_cast<int>(Round(c * 255.0)); };
  return RGB(byte(r), byte(g), byte(b));
}

}  // namespace tessel
