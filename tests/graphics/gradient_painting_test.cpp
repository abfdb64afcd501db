#include "graphics/gradient_painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "brushes/m_gradient.h"
#include "graphics/gradient_reference.h"
#include "platform/pictures/picture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::Paint;
using testing::SamePixels;
using testing::Solid;

mGradient Gradient(const std::string& type, double x, double y, Color c1, Color c2, double slope = 0) {
  mGradient g;
  g.type = type;
  g.x = x;
  g.y = y;
  g.color1 = c1;
  g.color2 = c2;
  g.slope = slope;
  return g;
}

int Red(const Picture& p, int x, int y) { return p.Pixel(x, y).red; }

// A pixel and what it should show (a number of colour steps, or a channel value).
struct Probe {
  int x, y, value;
};

struct Case {
  std::string type;
  double x, y, slope;
  int w, h, pen;
};

// Every painter, with centres inside and outside the picture and wide pens, paints
// exactly what drawing each disc, square and line whole would paint.
TEST(GradientPainting, SamePixelsAsWholeShapesDrawnInTurn) {
  const Case cases[] = {
      {"o", 50, 50, 0, 100, 100, 1},  {"i", 50, 50, 0, 100, 100, 1},  {"h", 50, 50, 0, 100, 100, 1},
      {"v", 50, 50, 0, 100, 100, 1},  {"r", 50, 50, 0, 100, 100, 1},  {"f", 50, 50, 1.5, 100, 100, 1},
      {"o", 30, 70, 0, 37, 23, 1},    {"i", 30, 70, 0, 37, 23, 1},    {"h", 30, 70, 0, 37, 23, 1},
      {"v", 30, 70, 0, 37, 23, 1},    {"r", 30, 70, 0, 37, 23, 1},    {"f", 30, 70, -0.7, 37, 23, 1},
      {"o", -40, 130, 0, 40, 30, 1},  {"i", 250, -60, 0, 40, 30, 1},  {"h", 0, 400, 0, 40, 30, 1},
      {"v", -300, 0, 0, 40, 30, 1},   {"r", 250, -60, 0, 40, 30, 1},  {"r", -140, 500, 0, 40, 30, 1},
      {"f", 300, 20, 0.4, 40, 30, 1}, {"f", -200, 90, -3, 40, 30, 1}, {"f", 50, 50, 5, 60, 40, 1},
      {"f", 0, 0, 0.2, 60, 40, 1},    {"h", 50, 50, 0, 20, 20, 3},    {"v", 100, 50, 0, 20, 20, 3},
      {"h", 0, -30, 0, 20, 20, 3},    {"f", 40, 60, 1, 20, 20, 3},    {"f", 40, 60, -2, 20, 20, 3},
      {"o", 50, 50, 0, 1, 1, 1},      {"r", 0, 0, 0, 1, 3, 1},        {"f", 50, 50, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const mGradient g = Gradient(c.type, c.x, c.y, RGB(250, 30, 90), RGB(5, 180, 40), c.slope);
    auto painted = Solid(c.w, c.h, RGB(1, 2, 3)), expected = Solid(c.w, c.h, RGB(1, 2, 3));
    for (auto* p : {painted.get(), expected.get()}) p->GetGraphics().PenWidth = p->GetGraphics().PenHeight = c.pen;
    mGradient own = g;
    Globals::MakeGradient(*painted, own);
    reference::Paint(*expected, g);
    EXPECT_TRUE(SamePixels(*painted, *expected)) << c.type << " at " << c.x << ", " << c.y << " slope " << c.slope
                                                 << " on " << c.w << " x " << c.h << " pen " << c.pen;
  }
}

TEST(GradientPainting, HorizontalWithCentreOnAnEdge) {
  // Ten steps of (10, 5, 20) from black.
  const Color c1 = RGB(0, 0, 0), c2 = RGB(100, 50, 200);
  auto top = Picture::New(6, 10), bottom = Picture::New(6, 10);
  mGradient atTop = Gradient("h", 50, 0, c1, c2), atBottom = Gradient("h", 50, 100, c1, c2);
  Globals::MakeGradient(*top, atTop);
  Globals::MakeGradient(*bottom, atBottom);
  for (int row = 0; row < 10; ++row) {
    EXPECT_TRUE(testing::AllOf(*top, 0, row, 6, 1, RGB(10 * row, 5 * row, 20 * row))) << "row " << row;
    EXPECT_TRUE(testing::AllOf(*bottom, 0, row, 6, 1, RGB(10 * (10 - row), 5 * (10 - row), 20 * (10 - row))))
        << "row " << row;
  }
}

TEST(GradientPainting, VerticalSweepsBothWays) {
  auto p = Picture::New(10, 4);
  mGradient g = Gradient("v", 30, 0, RGB(0, 0, 0), RGB(70, 0, 0));  // cx = 3, d = 7
  Globals::MakeGradient(*p, g);
  const int expected[10] = {30, 20, 10, 0, 10, 20, 30, 40, 50, 60};
  for (int col = 0; col < 10; ++col) EXPECT_TRUE(testing::AllOf(*p, col, 0, 1, 4, RGB(expected[col], 0, 0)));
}

TEST(GradientPainting, FreeGradientsOfSlopeOneAndMinusOneEnd) {
  // Lines of slope 1 are x + y = constant, of slope -1 x - y = constant; steps of (2, 1, 0).
  const Color c1 = RGB(0, 0, 0), c2 = RGB(200, 100, 0);
  auto steps = [](int n) { return RGB(2 * n, n, 0); };
  auto rising = Picture::New(100, 100), falling = Picture::New(100, 100);
  mGradient up = Gradient("f", 50, 50, c1, c2, 1), down = Gradient("f", 50, 50, c1, c2, -1);
  rising->GetGraphics().UseOldRenderer = true;
  Globals::MakeGradient(*rising, up);
  Globals::MakeGradient(*falling, down);

  for (Probe pr : {Probe{50, 50, 0}, Probe{99, 1, 0}, Probe{99, 0, 1}, Probe{10, 20, 70}, Probe{0, 0, 100},
                   Probe{99, 99, 98}, Probe{60, 41, 1}})
    EXPECT_EQ(rising->Pixel(pr.x, pr.y), steps(pr.value)) << pr.x << ", " << pr.y;
  for (Probe pr : {Probe{30, 30, 0}, Probe{99, 0, 99}, Probe{0, 99, 99}, Probe{20, 10, 10}, Probe{5, 60, 55}})
    EXPECT_EQ(falling->Pixel(pr.x, pr.y), steps(pr.value)) << pr.x << ", " << pr.y;
  EXPECT_FALSE(rising->GetGraphics().UseOldRenderer);  // anti-aliasing is back on
  EXPECT_FALSE(falling->GetGraphics().UseOldRenderer);
}

TEST(GradientPainting, FlatFreeGradientsArePaintedAsHorizontal) {
  for (double slope : {0.0, -0.0, 1e-9, -1e-7, std::numeric_limits<double>::quiet_NaN()}) {
    mGradient free = Gradient("f", 20, 35, RGB(0, 0, 0), RGB(200, 100, 50), slope);
    mGradient horizontal = free;
    horizontal.type = "h";
    auto painted = Picture::New(30, 20), expected = Picture::New(30, 20);
    Globals::MakeGradient(*painted, free);
    reference::Paint(*expected, horizontal);
    EXPECT_TRUE(SamePixels(*painted, *expected)) << "slope " << slope;
  }
  // A free gradient turned from slope 0 is steep but ends.
  mGradient turned = Gradient("f", 50, 50, RGB(0, 0, 0), RGB(200, 100, 50), 0);
  turned.RotateRight();
  auto p = Picture::New(40, 30), expected = Picture::New(40, 30);
  Globals::MakeGradient(*p, turned);
  reference::Paint(*expected, turned);
  EXPECT_TRUE(SamePixels(*p, *expected));
}

TEST(GradientPainting, SquareCentredOnTheCorner) {
  // R = 100: pixel (x, y) lies on the frame of square 99 - max(x, y); steps of (2, 1, 0).
  mGradient g = Gradient("r", 0, 0, RGB(200, 100, 0), RGB(0, 0, 0));
  auto p = Globals::MakeAPictureFromGradient(g, 100, 100);
  ASSERT_TRUE(p);
  for (Probe pr : {Probe{0, 0, 99}, Probe{99, 5, 0}, Probe{50, 10, 49}, Probe{10, 50, 49}, Probe{98, 98, 1}})
    EXPECT_EQ(p->Pixel(pr.x, pr.y), RGB(2 * pr.value, pr.value, 0)) << pr.x << ", " << pr.y;
}

TEST(GradientPainting, CircleReachesTheFarthestCorner) {
  // R = 71 with steps of 2 in red from black: a pixel at distance r from the centre
  // shows about (71 - r) steps; anti-aliased edges differ by at most a step.
  mGradient g = Gradient("o", 50, 50, RGB(142, 0, 0), RGB(0, 0, 0));
  auto p = Globals::MakeAPictureFromGradient(g, 100, 100);
  ASSERT_TRUE(p);
  for (Probe pr :
       {Probe{50, 90, 60}, Probe{10, 50, 62}, Probe{50, 55, 132}, Probe{0, 0, 0}, Probe{99, 99, 2}, Probe{50, 50, 140}})
    EXPECT_LE(std::abs(Red(*p, pr.x, pr.y) - pr.value), 2) << pr.x << ", " << pr.y;
  EXPECT_EQ(p->Pixel(50, 90).green, 0);
}

// Without anti-aliasing every disc is symmetric about the centre, so the last one,
// two pixels across, colours the four middle pixels and the circles stay round.
TEST(GradientPainting, AnAliasedCircleIsSymmetricAndEndsOnTheMiddlePixels) {
  for (int side : {40, 41}) {
    SCOPED_TRACE(side);
    mGradient g = Gradient("o", 50, 50, RGB(240, 0, 0), RGB(0, 0, 0));
    auto p = Solid(side, side, RGB(1, 2, 3));
    p->GetGraphics().UseOldRenderer = true;
    Globals::MakeGradient(*p, g);
    const int c = (side + 1) / 2;  // the centre as the painter rounds it
    const Color middle = p->Pixel(c, c);
    for (auto [x, y] : {std::pair{c - 1, c - 1}, {c, c - 1}, {c - 1, c}})
      EXPECT_EQ(p->Pixel(x, y), middle) << x << "," << y;
    EXPECT_GT(middle.red, p->Pixel(c - 2, c).red);
    EXPECT_GT(middle.red, p->Pixel(c, c - 2).red);
    // Symmetric about the line between pixels c - 1 and c, where the picture holds both sides.
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int mx = 2 * c - 1 - x, my = 2 * c - 1 - y;
        if (mx < side) {
          ASSERT_EQ(p->Pixel(x, y), p->Pixel(mx, y)) << x << "," << y;
        }
        if (my < side) {
          ASSERT_EQ(p->Pixel(x, y), p->Pixel(x, my)) << x << "," << y;
        }
      }
  }
}

TEST(GradientPainting, InsetCircleKeepsCornersAndWhitensNothing) {
  mGradient g = Gradient("i", 50, 50, RGB(255, 255, 255), RGB(0, 0, 0));
  auto p = Globals::MakeAPictureFromGradient(g, 100, 100);
  ASSERT_TRUE(p);
  EXPECT_EQ(g.color1, RGB(254, 254, 254));  // the caller's object changed
  EXPECT_EQ(g.color2, RGB(0, 0, 0));
  for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {5, 3}}) EXPECT_EQ(p->Pixel(x, y), RGB(0, 0, 0));
  EXPECT_GE(Red(*p, 50, 50), 245);

  mGradient white = Gradient("i", 50, 50, RGB(0, 0, 0), RGB(255, 255, 255));
  auto q = Globals::MakeAPictureFromGradient(white, 100, 100);
  EXPECT_EQ(white.color2, RGB(254, 254, 254));
  EXPECT_EQ(q->Pixel(0, 0), RGB(254, 254, 254));

  // The change stays: a later painting of the same object ends at &hFEFEFE.
  white.type = "h";
  white.y = 100;
  auto r = Globals::MakeAPictureFromGradient(white, 4, 2);  // steps of 127
  EXPECT_TRUE(testing::AllOf(*r, 0, 0, 4, 1, RGB(254, 254, 254)));
}

TEST(GradientPainting, UnknownTypeLeavesThePictureAlone) {
  for (const char* type : {"x", "", "oo", "F"}) {
    auto p = Solid(8, 6, RGB(9, 8, 7)), before = Solid(8, 6, RGB(9, 8, 7));
    mGradient g = Gradient(type, 50, 50, RGB(255, 0, 0), RGB(0, 0, 255), 1);
    Globals::MakeGradient(*p, g);
    EXPECT_TRUE(SamePixels(*p, *before)) << '"' << type << '"';
  }
}

TEST(GradientPainting, NoPictureNoPainting) {
  mGradient g = Gradient("i", 50, 50, RGB(255, 255, 255), RGB(0, 0, 0));
  EXPECT_EQ(Globals::MakeAPictureFromGradient(g, 0, 100), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromGradient(g, 100, -1), nullptr);
  EXPECT_EQ(g.color1, RGB(255, 255, 255));
}

// Centres absurdly far away paint in bounded time and memory.
TEST(GradientPainting, CentresFarOutsideTheirPicture) {
  for (const char* type : {"o", "i", "h", "v", "r", "f"}) {
    for (double far : {1e7, -1e7, 1e300}) {
      mGradient g = Gradient(type, far, -far, RGB(200, 200, 200), RGB(10, 20, 30), 1.5);
      auto p = Picture::New(50, 40);
      Globals::MakeGradient(*p, g);
    }
  }
  // Far square: every pixel is within a hair of color2.
  mGradient g = Gradient("r", 1e6, 50, RGB(200, 200, 200), RGB(10, 20, 30));
  auto p = Globals::MakeAPictureFromGradient(g, 100, 100);
  EXPECT_TRUE(testing::AllOf(*p, 0, 0, 100, 100, RGB(10, 20, 30)));
}

}  // namespace
}  // namespace tessel
