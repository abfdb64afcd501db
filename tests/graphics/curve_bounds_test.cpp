/*
 * Checks the box functions in Globals on curves and figures built by the shape fixtures. The
 * figure boxes span end and control points and add one to width and height. The line boxes move
 * out by a border and grow by one and a half of it. Which control points count depends on the
 * curve's Order. Unknown axis or mode words, empty figures, figure position and rotation, and the
 * arguments' own state are each pinned down as well.
 */
#include "graphics/curve_bounds.h"

#include <gtest/gtest.h>

#include "graphics/shape_fixtures.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {
namespace {

using namespace testing;

TEST(CurveBounds, StraightLineWithBorderWidths) {
  auto line = Line(10, 20, 30, 5, 2);
  EXPECT_EQ(Globals::GetCurveRectWithPoints(*line), (mRect{3, -2, 33, 28}));
  // The line box moves out by the curve's border, 10 - 2 = 8, and grows by one and a half borders,
  // 30 - 10 + 3 = 23 wide and 20 - 5 + 3 = 18 high.
  EXPECT_EQ(Globals::GetCurveRectWithLines(*line), (mRect{8, 3, 23, 18}));

  auto figure = Figure({line}, 3);
  // The figure box counts both end pixels: 30 - 10 + 1 = 21 wide, 20 - 5 + 1 = 16 high.
  EXPECT_EQ(Globals::GetPolygonRect(*figure), (mRect{10, 5, 21, 16}));
  // An odd figure border leaves a half in the size; the curve's own width is not read.
  EXPECT_EQ(Globals::GetFigureRectWithLines(*figure), (mRect{7, 2, 25.5, 20.5}));
  // With border 1 the box moves out by 1 and grows by 1.5, 21 + 1.5 = 22.5, where border 3 gave 21
  // + 4.5.
  figure->BorderWidth = 1;
  EXPECT_EQ(Globals::GetFigureRectWithLines(*figure), (mRect{9, 4, 22.5, 17.5}));
}

TEST(CurveBounds, LineAndCubicFigure) {
  auto figure = Figure({Line(0, 0, 10, 0), Cubic(10, 0, 20, 10, {12, -6}, {25, 4})}, 2);
  // The control points count: x reaches the control's 25 and y the control's -6, so 25 - 0 + 1 =
  // 26 wide and 10 + 6 + 1 = 17 high.
  EXPECT_EQ(Globals::GetPolygonRect(*figure), (mRect{0, -6, 26, 17}));
  EXPECT_EQ(Globals::GetFigureRectWithLines(*figure), (mRect{-2, -8, 29, 20}));
}

TEST(CurveBounds, QuadraticIgnoresControlPointOne) {
  auto curve = Quadratic(0, 0, 10, 10, {5, 20});
  // Control point 1 is set far outside, yet no result below reaches it.
  curve->ControlX(1) = 100, curve->ControlY(1) = -50;
  curve->BorderWidth = 0;
  EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, "x", "max"), 10);
  EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, "x", "min"), 0);
  EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, "y", "min"), 0);
  EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, "y", "max"), 20);
  // The curve's own box adds no pixel, while the figure box of the same curve is 11 by 21.
  EXPECT_EQ(Globals::GetCurveRectWithLines(*curve), (mRect{0, 0, 10, 20}));
  EXPECT_EQ(Globals::GetPolygonRect(*Figure({curve})), (mRect{0, 0, 11, 21}));
}

TEST(CurveBounds, FlatLineWithoutBorderHasZeroHeight) {
  // With no border, a flat line's box has nothing to grow by, so its height stays 0.
  EXPECT_EQ(Globals::GetCurveRectWithLines(*Line(0, 5, 10, 5, 0)), (mRect{0, 5, 10, 0}));
}

TEST(CurveBounds, UnknownWordsGiveZero) {
  auto curve = Line(10, 20, 30, 40);
  struct Case {
    const char* axis;
    const char* mode;
  };
  // Only the exact words x or y and min or max are taken; any other word, the empty one included,
  // gives 0.
  for (Case c :
       {Case{"z", "min"}, Case{"", "max"}, Case{"x", "mid"}, Case{"y", ""}, Case{"xy", "min"}, Case{"x", "minimum"}}) {
    EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, c.axis, c.mode), 0) << c.axis << " " << c.mode;
  }
}

TEST(CurveBounds, FigureWithoutCurvesGivesZeros) {
  auto empty = Figure({}, 5);
  // The figure's border of 5 adds nothing when the figure holds no curve.
  EXPECT_EQ(Globals::GetPolygonRect(*empty), mRect{});
  EXPECT_EQ(Globals::GetFigureRectWithLines(*empty), mRect{});
}

TEST(CurveBounds, FigurePositionAndRotationPlayNoPart) {
  auto figure = Figure({Cubic(10, 0, 20, 10, {12, -6}, {25, 4})});
  const mRect box = Globals::GetPolygonRect(*figure), lines = Globals::GetFigureRectWithLines(*figure);
  figure->X = 100, figure->Y = 100, figure->Rotation = 1;
  EXPECT_EQ(Globals::GetPolygonRect(*figure), box);
  EXPECT_EQ(Globals::GetFigureRectWithLines(*figure), lines);
}

// Orders outside 0..2: the boxes take control point 0 only for a positive Order,
// while the repaint areas treat every such Order as cubic.
TEST(CurveBounds, UnusualOrdersFollowTwoRules) {
  struct Case {
    int order;
    mRect polygonRect;  // figure of the curve
    mRect linesRect;    // the curve, border width 0
  };
  // Control point 0 is (30, 5) and control point 1 is (5, -20). In the figure box, Order 1 reaches
  // x 30, Order 2 reaches both, and Orders 0, 3 and -1 differ as listed. In the line box, Orders
  // 2, 3 and -1 all reach both.
  const Case cases[] = {
      {0, {0, 0, 11, 11}, {0, 0, 10, 10}},     {1, {0, 0, 31, 11}, {0, 0, 30, 10}},
      {2, {0, -20, 31, 31}, {0, -20, 30, 30}}, {3, {0, 0, 31, 11}, {0, -20, 30, 30}},
      {-1, {0, 0, 11, 11}, {0, -20, 30, 30}},
  };
  for (const Case& c : cases) {
    auto curve = Cubic(0, 0, 10, 10, {30, 5}, {5, -20});
    curve->Order = c.order;
    curve->BorderWidth = 0;
    EXPECT_EQ(Globals::GetPolygonRect(*Figure({curve})), c.polygonRect) << "Order " << c.order;
    EXPECT_EQ(Globals::GetCurveRectWithLines(*curve), c.linesRect) << "Order " << c.order;
    // GetCurveMinOrMax follows the figure box's rule for Order, not the line box's.
    EXPECT_EQ(Globals::GetCurveMinOrMax(*curve, "y", "min"), c.polygonRect.y) << "Order " << c.order;
  }
}

TEST(CurveBounds, ArgumentsAreLeftAsTheyWere) {
  auto curve = Cubic(1.5, 2, 3, 4, {5, 6}, {7, 8});
  auto figure = Figure({curve});
  Globals::GetPolygonRect(*figure);
  Globals::GetFigureRectWithLines(*figure);
  Globals::GetCurveRectWithPoints(*curve);
  // The figure still holds one curve, the very same object it was given.
  EXPECT_EQ(figure->Count(), 1);
  EXPECT_EQ(figure->Item(0), curve);
  EXPECT_EQ(curve->X, 1.5);
  EXPECT_EQ(curve->ControlY(1), 8);
}

}  // namespace
}  // namespace tessel
