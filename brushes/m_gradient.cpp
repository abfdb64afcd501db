#include "brushes/m_gradient.h"

namespace tessel {

namespace {
// A free gradient with slope 0 turns into a vertical one: steep, but finite so the
// painter can still find the ends of its lines.
constexpr double kSteepSlope = 1e6;
}  // namespace

void mGradient::copy(const mGradient& source) {
  color1 = source.color1;
  color2 = source.color2;
  slope = source.slope;
  type = source.type;
  x = source.x;
  y = source.y;
}

void mGradient::SetProperties(Color c1, Color c2, double s, const std::string& t, std::int32_t px, std::int32_t py) {
  color1 = c1;
  color2 = c2;
  slope = s;
  type = t;
  x = px;
  y = py;
}

void mGradient::RotateRight() {
  const double oldX = x;
  x = 100 - y;
  y = oldX;
  if (type == "f") {
    slope = slope == 0 ? kSteepSlope : -1 / slope;
  } else if (type == "h") {
    type = "v";
  } else if (type == "v") {
    type = "h";
  }
}

void mGradient::FlipHorizontal() {
  x = 100 - x;
  if (type == "f") slope = -slope;
}

void mGradient::FlipVertical() {
  y = 100 - y;
  if (type == "f") slope = -slope;
}

}  // namespace tessel
