/*
 * Checks mGradient, a value holding a type letter, a centre x and y on what the cases treat as a 0
 * to 100 scale, a slope and two colours. The cases trace how quarter turns and mirror flips move
 * the centre and change the type or slope, and they check that copy takes every field. Make and
 * Expect let each table row give a whole state before and after as one State.
 */
#include "brushes/m_gradient.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/variant.h"

namespace tessel {
namespace {

// Holds just the fields that turns and flips change; the colours are checked on their own.
struct State {
  std::string type;
  double x, y, slope;
};

mGradient Make(const State& s) {
  mGradient g;
  g.type = s.type;
  g.x = s.x;
  g.y = s.y;
  g.slope = s.slope;
  return g;
}

void Expect(const mGradient& g, const State& s, const std::string& what) {
  EXPECT_EQ(g.type, s.type) << what;
  EXPECT_DOUBLE_EQ(g.x, s.x) << what;
  EXPECT_DOUBLE_EQ(g.y, s.y) << what;
  EXPECT_DOUBLE_EQ(g.slope, s.slope) << what;
}

TEST(mGradient, NewGradientIsEmpty) {
  mGradient g;
  Expect(g, {"", 0, 0, 0}, "new");
  EXPECT_EQ(g.color1, Color());
  EXPECT_EQ(g.color2, Color());
}

// The Variant must hand back the same shared pointer, so a change made through either one reaches
// a single gradient.
TEST(mGradient, TravelsAsTheVeryObjectInAVariant) {
  auto g = std::make_shared<mGradient>();
  const Variant v(g);
  EXPECT_EQ(v.As<mGradient>(), g);
}

TEST(mGradient, RotateRightOfEveryType) {
  struct Case {
    State before, after;
  };
  // A right turn maps (x, y) to (100 - y, x), so (30, 10) becomes (90, 30). h and v swap, f takes
  // -1 / slope (2 becomes -0.5), a zero slope becomes 1e6, and the other types keep their slope.
  const Case cases[] = {
      {{"o", 30, 10, 3}, {"o", 90, 30, 3}},    {{"i", 30, 10, 3}, {"i", 90, 30, 3}},
      {{"r", 30, 10, 3}, {"r", 90, 30, 3}},    {{"h", 30, 10, 0}, {"v", 90, 30, 0}},
      {{"v", 30, 10, 0}, {"h", 90, 30, 0}},    {{"f", 30, 10, 2}, {"f", 90, 30, -0.5}},
      {{"f", 30, 10, -0.5}, {"f", 90, 30, 2}}, {{"f", 50, 50, 0}, {"f", 50, 50, 1e6}},
      {{"x", 0, 100, 7}, {"x", 0, 0, 7}},
  };
  for (const Case& c : cases) {
    mGradient g = Make(c.before);
    g.RotateRight();
    Expect(g, c.after, "rotating " + c.before.type);
  }
}

TEST(mGradient, FourQuarterTurnsGiveBackTheCentre) {
  // The centre (30, 10) goes to (90, 30), then (70, 90), then (10, 70), and back.
  mGradient g = Make({"o", 30, 10, 0});
  for (int i = 0; i < 4; ++i) g.RotateRight();
  Expect(g, {"o", 30, 10, 0}, "four turns");
}

TEST(mGradient, FlipsOfEveryType) {
  struct Case {
    State before, horizontal, vertical;
  };
  // Horizontal flips map x to 100 - x and vertical flips map y to 100 - y; only type f negates its
  // slope.
  const Case cases[] = {
      {{"f", 25, 40, 1}, {"f", 75, 40, -1}, {"f", 25, 60, -1}}, {{"h", 25, 40, 0}, {"h", 75, 40, 0}, {"h", 25, 60, 0}},
      {{"v", 25, 40, 0}, {"v", 75, 40, 0}, {"v", 25, 60, 0}},   {{"o", 0, 100, 2}, {"o", 100, 100, 2}, {"o", 0, 0, 2}},
      {{"i", 10, 20, 2}, {"i", 90, 20, 2}, {"i", 10, 80, 2}},   {{"r", 10, 20, 2}, {"r", 90, 20, 2}, {"r", 10, 80, 2}},
  };
  for (const Case& c : cases) {
    mGradient h = Make(c.before), v = Make(c.before);
    h.FlipHorizontal();
    v.FlipVertical();
    Expect(h, c.horizontal, "flipping horizontally " + c.before.type);
    Expect(v, c.vertical, "flipping vertically " + c.before.type);
  }
}

TEST(mGradient, SetPropertiesAndCopy) {
  mGradient g;
  g.SetProperties(Color::FromValue(0xFF0000), Color::FromValue(0x0000FF), 1.5, "f", 20, 80);
  Expect(g, {"f", 20.0, 80.0, 1.5}, "set");
  EXPECT_EQ(g.color1.Value(), 0xFF0000u);
  EXPECT_EQ(g.color2.Value(), 0x0000FFu);

  mGradient copy;
  // The later SetProperties on g must not reach copy, so copy keeps values of its own.
  copy.copy(g);
  g.SetProperties(Color(), Color(), 0, "o", 1, 2);
  Expect(copy, {"f", 20.0, 80.0, 1.5}, "copy");
  EXPECT_EQ(copy.color1.Value(), 0xFF0000u);
  EXPECT_EQ(copy.color2.Value(), 0x0000FFu);
}

}  // namespace
}  // namespace tessel
