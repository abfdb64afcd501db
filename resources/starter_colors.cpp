/*
 * Builds the starter colour materials: one 96 x 96 picture for each table entry, in table order.
 * Each entry names a way of painting and up to two colours. Shade works out one pixel's colour
 * from them, and StarterColors runs it over every pixel with the entry's own noise seed.
 */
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

enum class Paint { Flat, Across, Down, Radial, Cloudy, Marble, Stripes, Spectrum };

struct ColorEntry {
  Paint paint;
  Color a;
  Color b;
};

// Flat entries use only a, and Spectrum uses neither colour; the rest blend from a to b.
constexpr std::array<ColorEntry, 30> kColors{{
    {Paint::Flat, RGB(200, 30, 30), {}},
    {Paint::Flat, RGB(240, 120, 30), {}},
    {Paint::Flat, RGB(250, 210, 40), {}},
    {Paint::Flat, RGB(120, 190, 50), {}},
    {Paint::Flat, RGB(30, 130, 60), {}},
    {Paint::Flat, RGB(40, 170, 170), {}},
    {Paint::Flat, RGB(60, 140, 220), {}},
    {Paint::Flat, RGB(30, 60, 170), {}},
    {Paint::Flat, RGB(110, 50, 160), {}},
    {Paint::Flat, RGB(210, 70, 150), {}},
    {Paint::Flat, RGB(130, 80, 40), {}},
    {Paint::Flat, RGB(230, 200, 160), {}},
    {Paint::Flat, RGB(250, 220, 200), {}},
    {Paint::Flat, RGB(0, 0, 0), {}},
    {Paint::Flat, RGB(128, 128, 128), {}},
    {Paint::Flat, RGB(255, 255, 255), {}},
    {Paint::Across, RGB(30, 60, 170), RGB(40, 170, 170)},
    {Paint::Down, RGB(250, 210, 40), RGB(200, 30, 30)},
    {Paint::Radial, RGB(255, 250, 220), RGB(240, 120, 30)},
    {Paint::Across, RGB(110, 50, 160), RGB(210, 70, 150)},
    {Paint::Down, RGB(60, 140, 220), RGB(255, 255, 255)},
    {Paint::Radial, RGB(120, 190, 50), RGB(30, 80, 40)},
    {Paint::Cloudy, RGB(60, 140, 220), RGB(255, 255, 255)},
    {Paint::Cloudy, RGB(30, 130, 60), RGB(130, 80, 40)},
    {Paint::Cloudy, RGB(200, 30, 30), RGB(250, 210, 40)},
    {Paint::Marble, RGB(240, 240, 235), RGB(90, 90, 100)},
    {Paint::Marble, RGB(230, 200, 160), RGB(130, 80, 40)},
    {Paint::Stripes, RGB(200, 30, 30), RGB(255, 255, 255)},
    {Paint::Stripes, RGB(30, 60, 170), RGB(250, 210, 40)},
    {Paint::Spectrum, {}, {}},
}};

// The hue circle from red through yellow, green, cyan, blue and magenta back to red.
Color Hue(double t) {
  constexpr std::array<Color, 7> kCorners{RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255),
                                          RGB(0, 0, 255), RGB(255, 0, 255), RGB(255, 0, 0)};
  const double h = (t - std::floor(t)) * 6;
  // The min keeps i + 1 inside kCorners should h reach 6 through rounding. For example, t = 0.25
  // gives h = 1.5, halfway from yellow to green.
  const int i = std::min(ToInt32(h), 5);
  return Mix(kCorners[static_cast<std::size_t>(i)], kCorners[static_cast<std::size_t>(i) + 1], h - i);
}

Color Shade(const ColorEntry& entry, int x, int y, std::uint32_t seed) {
  // Sampling at pixel centres: x = 0 gives about 0.005 and x = 95 about 0.995, so blends never
  // quite reach either end.
  const double u = (x + 0.5) / kSize;
  const double v = (y + 0.5) / kSize;
  switch (entry.paint) {
    case Paint::Flat:
      return entry.a;
    case Paint::Across:
      return Mix(entry.a, entry.b, u);
    case Paint::Down:
      return Mix(entry.a, entry.b, v);
    case Paint::Radial:
      // 0.7071 is the distance from the centre to a corner, so the blend nearly reaches b in the
      // corners.
      return Mix(entry.a, entry.b, std::hypot(u - 0.5, v - 0.5) / 0.7071);
    case Paint::Cloudy:
      // Four noise units span the picture with a period of 4, so the cloud runs on across opposite
      // edges.
      return Mix(entry.a, entry.b, FractalNoise(u * 4, v * 4, 5, seed, 4));
    case Paint::Marble: {
      // Noise shifts the phase of a diagonal wave. The sixth power keeps b only near zero
      // crossings: |vein| = 0.3 gives 0.7^6, about 0.12.
      const double vein = std::sin((u + v) * 3 * std::numbers::pi + 6 * FractalNoise(u * 4, v * 4, 5, seed, 4));
      // Thin veins where the wave crosses zero.
      return Mix(entry.a, entry.b, std::pow(1 - std::abs(vein), 6));
    }
    case Paint::Stripes:
      // Diagonal bands 12 pixels wide: x + y from 0 to 11 gives a, and 12 to 23 gives b.
      return (x + y) / 12 % 2 == 0 ? entry.a : entry.b;
    case Paint::Spectrum:
      // The hue runs across the picture; the top row is nearly white and the bottom row nearly
      // full hue.
      return Mix(Hue(u), RGB(255, 255, 255), 1 - v);
  }
  return entry.a;
}

}  // namespace

std::vector<std::shared_ptr<Picture>> StarterColors() {
  std::vector<std::shared_ptr<Picture>> pictures;
  std::uint32_t seed = 100;
  for (const ColorEntry& entry : kColors) {
    // Seeds run from 100, one per entry, so the noisy entries differ; own keeps this entry's seed
    // from before the increment.
    const std::uint32_t own = seed++;
    pictures.push_back(FillPixels(kSize, kSize, [&](int x, int y) { return Shade(entry, x, y, own); }));
  }
  return pictures;
}

}  // namespace tessel::resources
