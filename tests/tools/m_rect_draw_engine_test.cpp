/*
 * Checks the rectangle shape tool. A finished drag leaves a figure of four straight segments on
 * the tool, and the brush holds that same figure, with a dab the size of the drag placed at the
 * press. Drags that do not move and releases back at the press point do nothing. ExpectSegments
 * compares each segment of a figure with its expected ends and border width.
 */
#include "tools/shapes/m_rect_draw_engine.h"

#include <gtest/gtest.h>

#include "platform/shapes/vector_shapes.h"
#include "shape_tool_harness.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

class Rect : public ::testing::Test, public ShapeToolHarness<mRectDrawEngine> {};

struct Segment {
  double x, y, x2, y2;
};

// Every item must be a straight segment (order 0) with the given border width. A count mismatch
// stops the check before any item is read.
void ExpectSegments(const FigureShape& figure, const std::vector<Segment>& expected, int width) {
  ASSERT_EQ(figure.Count(), int(expected.size()));
  for (int i = 0; i < figure.Count(); ++i) {
    SCOPED_TRACE(i);
    const CurveShape& c = *figure.Item(i);
    EXPECT_EQ(c.Order, 0);
    EXPECT_EQ(c.BorderWidth, width);
    EXPECT_EQ(c.X, expected[i].x);
    EXPECT_EQ(c.Y, expected[i].y);
    EXPECT_EQ(c.X2, expected[i].x2);
    EXPECT_EQ(c.Y2, expected[i].y2);
  }
}

TEST_F(Rect, TheFigureIsFourLinesWithTheFarSidesTwoInside) {
  tool.SetBorderSize(1);
  tool.SetBorderColor(kBlue);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {11, 9}, {17, 13}, {23, 17}, {25, 20}, {25, 20}}));
  ASSERT_TRUE(tool.figureShapeRect);
  // R = (5, 5, 21, 16): right = 24, bottom = 19.
  ExpectSegments(*tool.figureShapeRect, {{5, 5, 24, 5}, {24, 5, 24, 19}, {24, 19, 5, 19}, {5, 19, 5, 5}}, 1);
  EXPECT_EQ(tool.figureShapeRect->BorderColor, kBlue);
  EXPECT_EQ(brush->GetShape().As<FigureShape>(), tool.figureShapeRect);  // the very figure
  // The dab is the drag's span, 25 - 5 by 20 - 5, and sits at the press point.
  EXPECT_EQ(brush->dab->Width(), 20);
  EXPECT_EQ(brush->dab->Height(), 15);
  EXPECT_EQ(brush->x, 5);
  EXPECT_EQ(brush->y, 5);
}

TEST_F(Rect, SetBorderColorIsThePenColourOfTheSurface) {
  tool.SetBorderColor(kGreen);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {11, 9}, {11, 9}}));
  EXPECT_EQ(Surface().Pixel(5, 7), kGreen);
}

TEST_F(Rect, OnePixelRightAndDownStillCommits) {
  tool.SetFilled(true);
  ASSERT_TRUE(check.Run(tool, {{10, 10}, {11, 11}, {11, 11}}));
  EXPECT_EQ(check.commits, (std::vector<mRect>{{10, 10, 2, 2}}));
  // The 2 x 2 commit gives right = 10 + 2 - 2 = 10, so all four segments shrink to the single
  // point (10, 10).
  ExpectSegments(*tool.figureShapeRect, {{10, 10, 10, 10}, {10, 10, 10, 10}, {10, 10, 10, 10}, {10, 10, 10, 10}}, 1);
}

TEST_F(Rect, DragsThatDoNotMoveDoNothing) {
  tool.MouseDown(5, 5);
  tool.MouseDrag(5, 5);
  EXPECT_TRUE(log.empty());
  tool.MouseDrag(12, 9);
  const auto band = PixelCopy(Surface());
  // A drag repeated at its last point logs nothing more, so the log keeps only the update from the
  // move to (12, 9).
  tool.MouseDrag(12, 9);
  EXPECT_EQ(log, (std::vector<std::string>{"update"}));
  EXPECT_TRUE(SamePixels(*band, Surface()));
}

TEST_F(Rect, AReleaseBackAtThePressPointCommitsNothing) {
  tool.SetFilled(true);
  ASSERT_TRUE(check.Run(tool, {{20, 15}, {26, 20}, {20, 15}, {20, 15}}));
  EXPECT_TRUE(check.commits.empty());
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
}

}  // namespace
}  // namespace tessel
