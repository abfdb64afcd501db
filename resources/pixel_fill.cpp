/*
 * Builds new pictures pixel by pixel from a rule, and holds the colour and level helpers that the
 * procedural pictures mix with.
 */
#include "resources/pixel_fill.h"

#include <algorithm>

#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"

namespace tessel::resources {

std::shared_ptr<Picture> FillPixels(int width, int height, const PixelRule& rule) {
  auto picture = Picture::New(width, height);
  if (!picture) return nullptr;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = picture->ScanLine(y);
    // Rows are written straight into the picture's scan lines, left to right.
    for (int x = 0; x < width; ++x) row[x] = rule(x, y).Pixel();
  }
  return picture;
}

Color Mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int from, int to) { return ToInt32(Round(from + (to - from) * t)); };
  return RGB(channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
}

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  // This is 3t² − 2t³, flat at both edges; t = 0.5 gives 0.5.
  return t * t * (3 - 2 * t);
}

Color Grey(double t) {
  const int level = ToInt32(Round(std::clamp(t, 0.0, 1.0) * 255));
  return RGB(level, level, level);
}

}  // namespace tessel::resources
