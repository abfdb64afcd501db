/*
 * Drives the free-hand tool through a shared harness, either with single mouse calls or with
 * check.Run, which takes a StrokePath as press, drags and release. The fixture hooks NewShape so
 * each reported figure is committed to the check, logged as "shape" and kept for inspection. The
 * tests then compare the repaint and commit rectangles, the surface pixels and the figure's line
 * segments with values traced from the stroke. Together they pin down the 3-pixel sampling, the
 * half-border shift of points, closing and filling, selection cuts, RepeatLast, and the wiping of
 * an unfinished trail.
 */
#include "tools/shapes/m_free_draw_engine.h"

#include <gtest/gtest.h>

#include "platform/pictures/pixel_memory_failure.h"
#include "platform/shapes/vector_shapes.h"
#include "shape_tool_harness.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// The free-hand tool with its default settings (filled, outlined, closed, border 1)
// and a log of the figures it reports.
class FreeHand : public ::testing::Test, public ShapeToolHarness<mFreeDrawEngine> {
 protected:
  FreeHand() {
    // Committing r lets the check test that every pixel the figure changed lies inside the
    // rectangle reported for it; "shape" joins the same log that tests read for "update" and
    // "selection".
    tool.NewShape = [this](const mRect& r, const Variant& figure) {
      check.Commit(r);
      log.push_back("shape");
      figures.push_back(figure.As<FigureShape>());
    };
  }
  // Sets the tool's border and the document's pen size to the same n; tests that vary the border
  // go through this instead of SetBorderSize alone.
  void SetBorder(int n) {
    tool.SetBorderSize(n);
    doc->SetPenSize(n);
  }
  // Every figure NewShape reports, in order; looping tests clear it or read only back().
  std::vector<std::shared_ptr<FigureShape>> figures;
};

TEST_F(FreeHand, StrokesStayInsideTheRectanglesTheyReport) {
  const StrokePath paths[] = {
      {{5, 5}, {9, 7}, {14, 10}, {20, 18}, {26, 12}, {26, 12}},   // a zigzag
      {{30, 25}, {31, 25}, {32, 26}, {36, 28}, {20, 5}, {2, 2}},  // short moves, then long ones
      {{35, 15}, {45, 15}, {45, -5}, {30, -5}, {30, -5}},         // leaving the document
      {{8, 20}, {14, 20}, {22, 20}, {30, 20}},                    // along one row
  };
  // 4 borders times 4 fill, outline and closed settings times 4 paths gives 64 runs on one
  // fixture; expecting one commit after each run means Run starts its record afresh.
  for (int border : {1, 2, 3, 10}) {
    for (const auto& [fill, outline, closed] :
         {std::tuple{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}}) {
      for (const StrokePath& path : paths) {
        SCOPED_TRACE(::testing::Message()
                     << "border " << border << " fill " << fill << " outline " << outline << " closed " << closed
                     << " from " << path[0].first << "," << path[0].second);
        SetBorder(border);
        tool.SetFilled(fill);
        tool.SetOutlined(outline);
        tool.SetClosed(closed);
        ASSERT_TRUE(check.Run(tool, path));
        EXPECT_EQ(check.commits.size(), 1u);
      }
    }
  }
}

TEST_F(FreeHand, PointsAreSampledThreePixelsApart) {
  tool.MouseDown(10, 10);
  tool.MouseDrag(12, 10);  // 2 pixels: dropped
  tool.MouseDrag(13, 10);  // 3 from the press point: sampled
  tool.MouseDrag(15, 12);  // 2.83 from (13, 10): dropped
  tool.MouseDrag(15, 12);
  tool.MouseDrag(16, 13);  // 4.24 from (13, 10), not from (15, 12): sampled
  // One repaint for each sampled point; the dropped drags and the repeated (15, 12) add none.
  EXPECT_EQ(check.repaints, (std::vector<mRect>{{0, 0, 23, 20}, {3, 0, 23, 23}}));
  // Every sampled piece stands in the surface as a trail, inside its repaint area.
  EXPECT_EQ(ChangesOutside(Snapshot(), Surface(), check.repaints), "");
  // (11, 10) lies between the press and the first sample, so the trail is already drawn there.
  EXPECT_EQ(Surface().Pixel(11, 10), kBlack);
  tool.MouseUp(16, 13);
  ASSERT_EQ(figures.size(), 1u);
  // The segments are (10, 10)-(13, 10) and (13, 10)-(16, 13); the release falls on the last sample
  // and adds none, and border 1 shifts nothing.
  ASSERT_EQ(figures[0]->Count(), 2);
  EXPECT_EQ(figures[0]->Item(0)->X2, 13);
  EXPECT_EQ(figures[0]->Item(1)->X2, 16);
  EXPECT_EQ(figures[0]->Item(1)->Y2, 13);
}

TEST_F(FreeHand, TheReleaseWipesTheTrail) {
  tool.SetFilled(false);
  tool.SetOutlined(false);
  tool.MouseDown(5, 5);
  // Points (8, 9), (12, 11) up to (32, 21) are at least 4 apart on x, so every drag is sampled;
  // the release repeats the last one.
  for (int x = 8; x <= 32; x += 4) tool.MouseDrag(x, 5 + x / 2);
  EXPECT_NE(ChangesOutside(Snapshot(), Surface(), {}), "");
  tool.MouseUp(32, 21);
  // With neither fill nor outline, the figure paints nothing, so an all-white surface shows the
  // trail is gone.
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
  EXPECT_EQ(log.back(), "shape");
}

TEST_F(FreeHand, TheFigureHasOneSegmentLessThanThePointsAndNoClosingOne) {
  tool.SetBorderSize(4);
  const StrokePath path = {{5, 5}, {10, 5}, {15, 10}, {15, 15}, {10, 20}, {5, 20}, {5, 20}};
  ASSERT_TRUE(check.Run(tool, path));
  ASSERT_EQ(figures.size(), 1u);
  const FigureShape& figure = *figures[0];
  ASSERT_EQ(figure.Count(), 5);  // six points: the press and five drags
  EXPECT_EQ(figure.BorderWidth, 4);
  for (int i = 0; i < figure.Count(); ++i) {
    SCOPED_TRACE(i);
    const CurveShape& s = *figure.Item(i);
    EXPECT_EQ(s.Order, 0);
    EXPECT_EQ(s.BorderWidth, 4);
    // lineOffset 2 is taken off every point.
    EXPECT_EQ(s.X, path[i].first - 2);
    EXPECT_EQ(s.Y, path[i].second - 2);
    EXPECT_EQ(s.X2, path[i + 1].first - 2);
    EXPECT_EQ(s.Y2, path[i + 1].second - 2);
  }
  // The brush holds the same figure object the callback received.
  EXPECT_EQ(brush->GetShape().As<FigureShape>(), figures[0]);  // the very figure
}

TEST_F(FreeHand, AHorizontalStrokeIsTwiceTheBorderHigh) {
  for (int border : {1, 2, 3}) {
    SCOPED_TRACE(border);
    SetBorder(border);
    ASSERT_TRUE(check.Run(tool, {{10, 15}, {16, 15}, {22, 15}, {22, 15}}));
    ASSERT_EQ(check.commits.size(), 1u);
    // The points span no height, so the committed rectangle is the border on each side of the row:
    // border 2 gives h 4 and w 12 + 4 = 16.
    EXPECT_EQ(check.commits[0].h, 2 * border);
    EXPECT_EQ(check.commits[0].w, 12 + 2 * border);
  }
}

TEST_F(FreeHand, PointsAreShiftedByHalfTheBorder) {
  struct Case {
    int border, offset;
  };
  // The offset is the border halved and truncated: 1 gives 0, 2 and 3 give 1.
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.border);
    SetBorder(c.border);
    figures.clear();
    ASSERT_TRUE(check.Run(tool, {{20, 15}, {26, 15}, {26, 21}, {26, 21}}));
    ASSERT_EQ(figures.size(), 1u);
    const CurveShape& first = *figures[0]->Item(0);
    EXPECT_EQ(first.X, 20 - c.offset);
    EXPECT_EQ(first.Y, 15 - c.offset);
    // The box is (20 - offset, 15 - offset, 6, 6); the brush and the fill are moved
    // back onto the pointer.
    EXPECT_EQ(brush->x, 20);
    EXPECT_EQ(brush->y, 15);
    const double b = c.border;
    // For border 3 this is (20 - 1 - 3, 15 - 1 - 3, 6 + 6, 6 + 6) = (16, 11, 12, 12).
    EXPECT_EQ(check.commits.at(0), (mRect{20 - c.offset - b, 15 - c.offset - b, 6 + 2 * b, 6 + 2 * b}));
  }
}

TEST_F(FreeHand, FewerThanTwoPointsDoNothing) {
  tool.SetBorderSize(4);
  for (const StrokePath& path : {StrokePath{{10, 10}, {10, 10}},                      // a click
                                 StrokePath{{10, 10}, {11, 11}, {12, 11}, {12, 12}},  // moves under 3
                                 StrokePath{{10, 10}, {12, 12}}}) {                   // release 2.8 away
    // Drags are path[1] to path[n - 2]; the release is the last entry. In each case fewer than two
    // points end up sampled, and not even an "update" is logged.
    tool.MouseDown(path.front().first, path.front().second);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) tool.MouseDrag(path[i].first, path[i].second);
    tool.MouseUp(path.back().first, path.back().second);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
}

TEST_F(FreeHand, ClosedJoinsTheOutlineBackToTheFirstPoint) {
  tool.SetFilled(false);
  const StrokePath path = {{5, 5}, {25, 5}, {25, 25}, {25, 25}};
  tool.SetClosed(false);
  ASSERT_TRUE(check.Run(tool, path));
  // Open, so nothing joins (25, 25) back to (5, 5).
  EXPECT_EQ(Surface().Pixel(15, 15), kWhite);  // on the diagonal from (25, 25) to (5, 5)
  EXPECT_EQ(Surface().Pixel(25, 15), kBlack);
  EXPECT_EQ(figures.back()->Count(), 2);
  tool.SetClosed(true);
  ASSERT_TRUE(check.Run(tool, path));
  EXPECT_EQ(Surface().Pixel(15, 15), kBlack);
  // Closing is drawn but adds no segment.
  EXPECT_EQ(figures.back()->Count(), 2);  // the figure itself is never closed
}

TEST_F(FreeHand, TheFillIsTheDabAtThePointer) {
  tool.SetOutlined(false);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 25}}));
  // The fill covers the inside of the square and nothing left of x = 5.
  EXPECT_EQ(Surface().Pixel(15, 15), kRed);
  EXPECT_EQ(Surface().Pixel(3, 15), kWhite);
}

TEST_F(FreeHand, SelectionCutsTheBoxAndPaintsNothing) {
  Paint(Surface(), 0, 0, 15, 30, kBlue);
  doc->MakeUndoBuffer(mRect{0, 0, 40, 30});
  const auto before = PixelCopy(Surface());
  tool.SetSelecting(true);
  SetBorder(2);
  // Border 2 shifts points by 1, so the box is (9, 5, 10, 10), and the surface must come out
  // unchanged.
  ASSERT_TRUE(check.Run(tool, {{10, 6}, {20, 6}, {20, 16}, {10, 16}, {10, 16}}));
  EXPECT_TRUE(SamePixels(*before, Surface()));
  EXPECT_TRUE(check.commits.empty());
  EXPECT_EQ(log.back(), "update");
  EXPECT_EQ(log.at(log.size() - 2), "selection");
  // The box (9, 5, 10, 10) grown by the border, and one more.
  EXPECT_EQ(check.repaints.back(), (mRect{7, 3, 15, 15}));
  auto colour = brush->GetColor();
  ASSERT_EQ(colour->Width(), 10);
  ASSERT_EQ(colour->Height(), 10);
  // Box columns 0 to 5 are x 9 to 14 and so blue; columns 6 to 9 are x 15 to 18 and so white.
  EXPECT_TRUE(AllOf(*colour, 0, 0, 6, 10, kBlue));
  EXPECT_TRUE(AllOf(*colour, 6, 0, 4, 10, kWhite));
}

TEST_F(FreeHand, ASelectionOfAFlatStrokeHasNoCut) {
  tool.SetSelecting(true);
  // A stroke with no height makes no selection: only the two sampled-drag updates are logged.
  ASSERT_TRUE(check.Run(tool, {{10, 6}, {20, 6}, {20, 6}}));
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));
}

TEST_F(FreeHand, RepeatLastPaintsTheLastFigureOnlyAfterACommit) {
  // Nothing has been committed yet, so nothing is repeated.
  tool.RepeatLast();
  EXPECT_TRUE(log.empty());
  tool.SetOutlined(false);
  const StrokePath square = {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 25}};
  ASSERT_TRUE(check.Run(tool, square));
  const auto first = PixelCopy(Surface());
  const mRect r = check.commits.at(0);
  doc->UndoAction();
  brush->ChangeColor(kBlue);
  log.clear();
  check.commits.clear();
  tool.RepeatLast();
  // After the undo, the repeat commits the same rectangle and paints blue exactly where the first
  // figure painted red.
  EXPECT_EQ(check.commits, (std::vector<mRect>{r}));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(first->Pixel(x, y) == kRed, Surface().Pixel(x, y) == kBlue) << x << ", " << y;

  log.clear();
  // A stroke that reports no figure leaves RepeatLast with nothing to paint.
  tool.MouseDown(30, 20);  // a press that commits nothing
  tool.MouseUp(30, 20);
  tool.RepeatLast();
  EXPECT_TRUE(log.empty());
}

TEST_F(FreeHand, ATrailLeftByAnUnfinishedStrokeIsWiped) {
  tool.MouseDown(5, 5);
  tool.MouseDrag(15, 12);
  tool.MouseDrag(25, 12);
  auto other = std::make_shared<TesselPicture>(40, 30, 72, "Other");
  // SetG must wipe the trail from the old surface at once, and the later release reports no figure
  // on the new picture.
  tool.SetG(other);  // the window switched pictures mid-stroke
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
  tool.MouseUp(25, 12);
  EXPECT_TRUE(AllOf(*other->GetCanvas(), 0, 0, 40, 30, kWhite));
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));
}

}  // namespace
}  // namespace tessel
