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

// Every period below divides the size, so each texture tiles without a seam.
constexpr int kSize = 128;
constexpr double kTau = 2 * std::numbers::pi;

// Each rule gives the grey level (0 black, 1 white) of pixel (x, y).
using TextureRule = double (*)(int x, int y);

double Wave(int v, int period) { return 0.5 + 0.5 * std::sin(kTau * v / period); }

constexpr std::array<TextureRule, 12> kTextures{
    [](int, int) { return 0.0; },                               // plain
    [](int x, int y) { return 0.6 * LatticeValue(x, y, 11); },  // noise
    [](int x, int y) {                                          // paper: fine grain over soft fibres
      return 0.08 + 0.3 * FractalNoise(x / 4.0, y / 4.0, 4, 23, kSize / 4) + 0.12 * LatticeValue(x, y, 24);
    },
    [](int x, int y) {  // canvas: threads going over and under in 4-pixel cells
      const bool across = (x / 4 + y / 4) % 2 == 0;
      const double thread = across ? Wave(y * 2 + 1, 8) : Wave(x * 2 + 1, 8);
      return 0.15 + 0.45 * (1 - thread) + 0.08 * LatticeValue(x, y, 5);
    },
    [](int, int y) { return y % 8 < 4 ? 0.0 : 0.7; },           // level stripes
    [](int x, int y) { return (x + y) % 16 < 8 ? 0.0 : 0.7; },  // slanting stripes
    [](int x, int y) {                                          // dots
      const double d = std::hypot(x % 8 - 3.5, y % 8 - 3.5);
      return std::clamp(d - 1.8, 0.0, 1.0) * 0.8;
    },
    [](int x, int y) { return (x + y) % 8 == 0 || (x - y + kSize) % 8 == 0 ? 0.0 : 0.75; },  // crosshatch
    [](int x, int y) { return (x / 16 + y / 16) % 2 == 0 ? 0.0 : 0.6; },                     // checks
    [](int x, int y) {  // wood grain: wavy lines, bent by noise
      const double bend = 6 * FractalNoise(x / 32.0, y / 32.0, 3, 77, kSize / 32);
      return 0.6 * Wave(y * 4 + ToInt32(bend * 8), 64);
    },
    [](int x, int y) {  // bricks in rows of 16, with joints
      const int row = y / 16;
      const int shifted = (x + (row % 2) * 16) % 32;
      return y % 16 < 2 || shifted < 2 ? 0.8 : 0.1 + 0.15 * LatticeValue(x / 2, y / 2, 9);
    },
    [](int x, int y) { return 0.7 * FractalNoise(x / 16.0, y / 16.0, 4, 41, kSize / 16); },  // clouds
};

}  // namespace

std::vector<std::shared_ptr<Picture>> StarterTextures() {
  std::vector<std::shared_ptr<Picture>> pictures;
  for (TextureRule rule : kTextures)
    pictures.push_back(FillPixels(kSize, kSize, [rule](int x, int y) { return Grey(rule(x, y)); }));
  return pictures;
}

}  // namespace tessel::resources
