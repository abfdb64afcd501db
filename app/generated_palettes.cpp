// The material lists that are computed rather than read from folders: spectra,
// shades and greys, gradient variants and the flat transparencies.

#include <array>
#include <cmath>

#include "app/app.h"
#include "brushes/m_gradient.h"
#include "materials/m_material_list.h"
#include "platform/runtime/numeric.h"

namespace tessel {
namespace {

// A run of gradient variants of one type: count centres from (x, y), each the last
// one moved by (dx, dy).
struct GradientRun {
  const char* type;
  double x, dx;
  double y, dy;
  int count;
};

// Inset circles and circles: along the diagonal, then up the line from (25, 0) to
// (45, 40), then down the middle; then verticals and horizontals.
constexpr std::array<GradientRun, 8> kGradientRuns{{
    {"i", 0, 10, 0, 10, 6},
    {"i", 25, 5, 0, 10, 5},
    {"i", 50, 0, 0, 10, 5},
    {"o", 0, 10, 0, 10, 6},
    {"o", 25, 5, 0, 10, 5},
    {"o", 50, 0, 0, 10, 5},
    {"v", 0, 10, 0, 0, 6},
    {"h", 0, 0, 0, 10, 6},
}};

// The free gradients: these nine slopes at each centre (c, c), c = 0, 10, ... 50.
constexpr std::array<double, 9> kFreeSlopes{5.0 / 1,  5.0 / 2,  5.0 / 3,  5.0 / 4, 5.0 / 5,
                                            8 / 10.0, 6 / 10.0, 4 / 10.0, 2 / 10.0};
constexpr int kFreeCentres = 6;
constexpr double kFreeCentreStep = 10;

Color Grey(std::int32_t g) { return RGB(g, g, g); }

}  // namespace

std::shared_ptr<mMaterialList> App::MakeSpectrumColorList(std::int32_t rows, std::int32_t steps) {
  auto list = std::make_shared<mMaterialList>();
  const double q = 255.0 / steps;
  for (std::int32_t i = 0; i <= steps; ++i) list->append(Variant(Grey(ToInt32(i * q))));

  const double dh = 1.0 / rows;
  const double dv = 1.0 / ((steps + 1) / 2.0);
  const double ds = dv;
  // The hue is summed row by row, so the last row's hue is whatever the sums give.
  double h = 0.0;
  for (std::int32_t r = 1; r <= rows; ++r) {
    const std::int32_t half = ToInt32(std::floor(steps / 2.0));
    double s = 1.0;
    double v = dv;
    h += dh;
    for (std::int32_t k = 1; k <= half; ++k) {
      list->append(Variant(HSV(h, s, v)));
      v += dv;
    }
    // Past the middle the value stays where the climb left it (above 1 for an even
    // count of steps, which the conversion takes as full value).
    for (std::int32_t k = half + 1; k <= steps; ++k) {
      list->append(Variant(HSV(h, s, v)));
      s -= ds;
    }
  }
  return list;
}

std::shared_ptr<mMaterialList> App::MakeGradientMaterialList(Color c1, Color c2) {
  auto list = std::make_shared<mMaterialList>();
  mGradient templ;
  templ.color1 = c1;
  templ.color2 = c2;
  // Every item is an object of its own, so changing one leaves the others.
  auto appendCopy = [&] {
    auto item = std::make_shared<mGradient>();
    item->copy(templ);
    list->append(Variant(item));
  };
  for (const auto& run : kGradientRuns) {
    templ.type = run.type;
    for (int i = 0; i < run.count; ++i) {
      templ.x = run.x + run.dx * i;
      templ.y = run.y + run.dy * i;
      appendCopy();
    }
  }
  templ.type = "f";
  for (int c = 0; c < kFreeCentres; ++c) {
    templ.x = templ.y = c * kFreeCentreStep;
    for (double slope : kFreeSlopes) {
      templ.slope = slope;
      appendCopy();
    }
  }
  return list;
}

void App::MakeFlatTransparenciesList() {
  if (!flatTransparencies) return;
  for (std::int32_t i = 0; i <= 99; ++i) flatTransparencies->append(Variant(Grey(ToInt32(i * 2.55))));
}

std::shared_ptr<mMaterialList> App::MakeShadedColorList(Color c1, Color c2, std::int32_t n) {
  auto list = std::make_shared<mMaterialList>();
  const std::int32_t m = n - 1;
  // One cell would divide by zero: it holds c1.
  auto step = [m](int from, int to) { return m > 0 ? static_cast<double>(to - from) / m : 0.0; };
  const double dr = step(c1.red, c2.red), dg = step(c1.green, c2.green), db = step(c1.blue, c2.blue);
  const double r0 = c1.red, g0 = c1.green, b0 = c1.blue;
  for (std::int32_t i = 0; i <= m; ++i)
    list->append(Variant(RGB(ToInt32(r0 + dr * i), ToInt32(g0 + dg * i), ToInt32(b0 + db * i))));
  return list;
}

void App::MakeShadeSets(Color c1, Color c2) {
  for (const ShadeSet& set : kShadeSets) this->*set.list = Unmarked(MakeShadedColorList(c1, c2, set.colours));
}

std::shared_ptr<mMaterialList> App::Unmarked(std::shared_ptr<mMaterialList> list) {
  list->setmodified(false);
  return list;
}

}  // namespace tessel
