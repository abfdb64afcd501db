#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "resources/pixel_fill.h"
#include "resources/starter_materials.h"
#include "resources/value_noise.h"

namespace tessel::resources {
namespace {

constexpr int kSize = 96;

// Distance from the centre, 1 at the middle of an edge.
double Radius(double u, double v) { return std::hypot(u - 0.5, v - 0.5) * 2; }

// Each rule gives the grey level (0 black, 1 white) at (u, v) in the unit square.
using GreyRule = double (*)(double u, double v);

constexpr std::array<GreyRule, 16> kGradients{
    [](double u, double v) { return SmoothStep(0.1, 1.0, Radius(u, v)); },                  // soft disc
    [](double u, double v) { return SmoothStep(0.86, 0.9, Radius(u, v)); },                 // hard disc
    [](double u, double) { return u; },                                                     // left to right
    [](double u, double) { return 1 - u; },                                                 // right to left
    [](double, double v) { return v; },                                                     // top to bottom
    [](double, double v) { return 1 - v; },                                                 // bottom to top
    [](double u, double v) { return (u + v) / 2; },                                         // diagonal
    [](double u, double v) { return SmoothStep(0.0, 0.3, std::abs(Radius(u, v) - 0.6)); },  // ring
    [](double u, double v) { return 1 - SmoothStep(0.1, 1.0, Radius(u, v)); },              // soft hole
    [](double u, double v) { return SmoothStep(0.5, 1.0, 2 * std::max(std::abs(u - 0.5), std::abs(v - 0.5))); },
    [](double, double v) { return std::abs(v - 0.5) * 2; },                                         // level band
    [](double u, double) { return std::abs(u - 0.5) * 2; },                                         // upright band
    [](double u, double v) { return SmoothStep(0.3, 0.7, FractalNoise(u * 4, v * 4, 5, 31, 4)); },  // cloud
    [](double u, double v) {  // speckles in a soft disc
      const double grain = LatticeValue(ToInt32(u * kSize), ToInt32(v * kSize), 57);
      return std::max(SmoothStep(0.1, 1.0, Radius(u, v)), grain < 0.5 ? 1.0 : 0.0);
    },
    [](double u, double v) { return (std::atan2(v - 0.5, u - 0.5) + std::numbers::pi) / (2 * std::numbers::pi); },
    [](double u, double v) { return SmoothStep(0.3, 1.0, std::hypot((u - 0.5) * 2, (v - 0.5) * 4)); },  // flat oval
};

}  // namespace

std::vector<std::shared_ptr<Picture>> StarterGradients() {
  std::vector<std::shared_ptr<Picture>> pictures;
  for (GreyRule rule : kGradients)
    pictures.push_back(
        FillPixels(kSize, kSize, [rule](int x, int y) { return Grey(rule((x + 0.5) / kSize, (y + 0.5) / kSize)); }));
  return pictures;
}

}  // namespace tessel::resources
