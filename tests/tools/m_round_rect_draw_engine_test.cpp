/*
 * Drives the round-rectangle tool through the shape harness with one standard drag and checks what
 * it builds and paints. The drag runs from (5, 5) to (25, 20), so R is 21 x 16. The tool builds an
 * eight-segment figure: straight sides alternate with quadratic corners whose radius is a quarter
 * of the height. The tests also cover the fill dab's size, finite control points at wide borders,
 * a drag that returns to its press point, and the outline's pixels.
 */
#include "tools/shapes/m_round_rect_draw_engine.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/shapes/vector_shapes.h"
#include "shape_tool_harness.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

class RoundRect : public ::testing::Test, public ShapeToolHarness<mRoundRectDrawEngine> {
 protected:
  // The press is at (5, 5) and the release at (25, 20). ASSERT_TRUE here only returns from this
  // helper, so the calling test goes on running after a failed run.
  void Commit() { ASSERT_TRUE(check.Run(tool, {{5, 5}, {11, 9}, {17, 13}, {23, 17}, {25, 20}, {25, 20}})); }
};

// With height 15.5, c = 3.875 and k = 0.31, so each corner's control point sits 0.31 in from its
// corner on both axes.
TEST_F(RoundRect, BorderOneGivesEightSegmentsAroundTheShiftedBox) {
  tool.SetBorderSize(1);
  tool.SetBorderColor(kBlue);
  Commit();
  // R = (5, 5, 21, 16), hb = 0.5: X = Y = 6.5, W = 20.5, H = 15.5, c = 15.5 / 4, k = c / 12.5.
  const double X = 6.5, Y = 6.5, W = 20.5, H = 15.5, c = H / 4, k = c / 12.5, hb = 0.5;
  EXPECT_DOUBLE_EQ(tool.cornerRadius, c);
  struct Expected {
    int order;
    double x, y, x2, y2, cx, cy;
  };
  // The segments go clockwise from the top edge: top, top-right corner, right, bottom-right,
  // bottom, bottom-left, left, and top-left, which ends where the first segment began.
  const Expected expected[8] = {
      {0, X + c, Y, X + W - c, Y, 0, 0},         {1, X + W - c, Y, X + W, Y + c, X + W - k, Y + k},
      {0, X + W, Y + c, X + W, Y + H - c, 0, 0}, {1, X + W, Y + H - c, X + W - c, Y + H, X + W - k, Y + H - k},
      {0, X + W - c, Y + H, X + c, Y + H, 0, 0}, {1, X + c, Y + H, X, Y + H - c, X + k, Y + H - k},
      {0, X, Y + H - c, X, Y + c, 0, 0},         {1, X, Y + c, X + c, Y, X + k + hb, Y + k + hb},
  };
  auto figure = tool.figureShapeRect;
  ASSERT_TRUE(figure);
  ASSERT_EQ(figure->Count(), 8);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const CurveShape& s = *figure->Item(i);
    const Expected& e = expected[i];
    EXPECT_EQ(s.Order, e.order);
    EXPECT_EQ(s.BorderWidth, 1);
    EXPECT_DOUBLE_EQ(s.X, e.x);
    EXPECT_DOUBLE_EQ(s.Y, e.y);
    EXPECT_DOUBLE_EQ(s.X2, e.x2);
    EXPECT_DOUBLE_EQ(s.Y2, e.y2);
    // The straight segments' cx and cy are zero in the table and are not checked.
    if (e.order == 1) {
      EXPECT_DOUBLE_EQ(s.ControlX(0), e.cx);
      EXPECT_DOUBLE_EQ(s.ControlY(0), e.cy);
    }
  }
  // The tool's current curve is the closing top-left corner.
  EXPECT_EQ(tool.theCurve, figure->Item(7));
  EXPECT_EQ(figure->BorderWidth, 1);
  EXPECT_EQ(figure->BorderColor, kBlue);
  // The brush holds the same figure object, placed at R's top-left corner.
  EXPECT_EQ(brush->GetShape().As<FigureShape>(), figure);
  EXPECT_EQ(brush->x, 5);
  EXPECT_EQ(brush->y, 5);
}

TEST_F(RoundRect, TheFillStaysInsideTheFigureRectangle) {
  // The figure's box is a pixel wider and higher than R; the part of the dab past
  // R would be neither repainted nor recorded.
  tool.SetFilled(true);
  tool.SetOutlined(false);
  Commit();
  EXPECT_EQ(brush->dab->Width(), 22);
  EXPECT_EQ(brush->dab->Height(), 17);
  EXPECT_EQ(ChangesOutside(Snapshot(), Surface(), {}), "");  // recorded: snapshot caught up
  // R ends before x = 26 and before y = 21 (5 + 21 and 5 + 16), so the dab's extra column and row
  // must not show.
  EXPECT_TRUE(AllOf(Surface(), 26, 0, 14, 30, kWhite));
  EXPECT_TRUE(AllOf(Surface(), 0, 21, 40, 9, kWhite));
  EXPECT_EQ(Surface().Pixel(15, 12), kRed);
}

TEST_F(RoundRect, TheCornerFactorStaysFiniteForEveryBorder) {
  // The same tool is committed again for each border, and only the first control point of every
  // segment is checked.
  for (int border : {10, 25, 26, 27, 40}) {
    SCOPED_TRACE(border);
    tool.SetBorderSize(border);
    Commit();
    for (int i = 0; i < tool.figureShapeRect->Count(); ++i) {
      const CurveShape& s = *tool.figureShapeRect->Item(i);
      EXPECT_TRUE(std::isfinite(s.ControlX(0)) && std::isfinite(s.ControlY(0)));
    }
  }
}

// The press at (20, 15) is dragged out to (26, 20) and back again, then released at the press
// point. Nothing is committed, and the whole 40 x 30 surface must be white again, so the preview
// drawn during the drag has been erased.
TEST_F(RoundRect, ADotLeftByDraggingBackToThePressPointIsWiped) {
  ASSERT_TRUE(check.Run(tool, {{20, 15}, {26, 20}, {20, 15}, {20, 15}}));
  EXPECT_TRUE(check.commits.empty());
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
}

TEST_F(RoundRect, TheOutlineIsTheRoundedFrameOverTheWholeRectangle) {
  Commit();
  // Sides at x = 5 and x = 25; the corners cut away (5, 5).
  EXPECT_EQ(Surface().Pixel(5, 12), kBlack);
  EXPECT_EQ(Surface().Pixel(25, 12), kBlack);
  EXPECT_EQ(Surface().Pixel(15, 20), kBlack);
  EXPECT_EQ(Surface().Pixel(5, 5), kWhite);
}

}  // namespace
}  // namespace tessel
