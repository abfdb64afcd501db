#include <algorithm>

#include <gtest/gtest.h>

#include "curve_rig.h"
#include "platform/runtime/variant.h"
#include "tools/shapes/m_curve_draw_engine.h"

namespace tessel {
namespace {

using namespace tessel::testing;

constexpr Color kMagenta(255, 0, 255);
constexpr Color kYellow(255, 255, 0);

// The outline colour is black, the closing line takes the surface's pen (green),
// the fill the brush's colour (blue).
void Configure(CurveRig& rig, int width, bool filled, bool outlined, bool closed) {
  rig.doc->SetPenColor(kGreen);
  rig.tool.SetBorderColor(kBlack);
  rig.tool.SetBorderSize(width);
  rig.tool.SetFilled(filled);
  rig.tool.SetOutlined(outlined);
  rig.tool.SetClosed(closed);
}

// Two lines, (20, 20) to (60, 20) to (60, 60), and a click on the last end.
::testing::AssertionResult DrawCorner(CurveRig& rig) {
  rig.tool.SetOrder(0);
  auto ok = rig.Stroke({{20, 20}, {60, 20}});
  if (ok) ok = rig.Click(60, 60);
  if (ok) ok = rig.Click(60, 60);
  return ok;
}

TEST(CurveFinish, AClickOnAHandleFillsOutlinesAndClosesTheFigure) {
  CurveRig rig;
  Configure(rig, 3, true, true, true);
  ASSERT_TRUE(DrawCorner(rig));
  auto figure = rig.tool.theFigure;  // already the next, empty one
  EXPECT_EQ(figure->Count(), 0);
  EXPECT_EQ(rig.tool.state, 0);
  EXPECT_EQ(rig.tool.theHandle, 0);
  EXPECT_EQ(figure->BorderWidth, 3);

  // NewShape comes last, with the line rectangle: bw before the smallest point and
  // 0.5 bw + 1 after the largest.
  ASSERT_EQ(rig.shapes.size(), 1u);
  EXPECT_EQ(rig.events.back(), "shape");
  EXPECT_EQ(rig.shapes[0], (mRect{17, 17, 45.5, 45.5}));
  const auto finished = rig.figures[0];
  ASSERT_EQ(finished->Count(), 2);
  // The brush holds the figure object itself, placed at the point bounds.
  EXPECT_EQ(rig.brush->GetShape(), Variant(finished));
  EXPECT_EQ(rig.brush->x, 20);
  EXPECT_EQ(rig.brush->y, 20);
  // And the tool keeps a copy for RepeatLast.
  ASSERT_NE(rig.tool.theLastFigure, nullptr);
  EXPECT_NE(rig.tool.theLastFigure, finished);
  EXPECT_EQ(rig.tool.theLastFigure->Count(), 2);
  EXPECT_EQ(rig.tool.theLastFigure->Item(1)->Y2, 60);

  Picture& s = rig.Surface();
  EXPECT_EQ(s.Pixel(50, 30), kBlue);   // fill
  EXPECT_EQ(s.Pixel(40, 20), kBlack);  // outline of the first segment
  EXPECT_EQ(s.Pixel(60, 40), kBlack);  // of the second
  EXPECT_EQ(s.Pixel(40, 40), kGreen);  // closing line, last end to first start
  EXPECT_EQ(s.Pixel(30, 50), kWhite);
  EXPECT_EQ(RedPixels(s), 0);
  EXPECT_EQ(RedPixels(*rig.doc->GetErasingGraphics()), 0);
  // Everything painted lies in the recorded rectangle.
  EXPECT_TRUE(rig.SurfaceCommitted());
  // The closing line's pen stays on the surface.
  EXPECT_EQ(s.GetGraphics().PenWidth, 3);
}

TEST(CurveFinish, FillOutlineAndClosingSwitches) {
  struct Case {
    bool filled, outlined, closed;
  };
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.filled << c.outlined << c.closed);
    CurveRig rig;
    Configure(rig, 2, c.filled, c.outlined, c.closed);
    ASSERT_TRUE(DrawCorner(rig));
    ASSERT_EQ(rig.shapes.size(), 1u);  // raised even when nothing is painted
    EXPECT_EQ(rig.shapes[0], (mRect{18, 18, 44, 44}));
    Picture& s = rig.Surface();
    EXPECT_EQ(s.Pixel(50, 30), c.filled ? kBlue : kWhite);
    EXPECT_EQ(s.Pixel(40, 20) == kBlack, c.outlined);
    EXPECT_EQ(s.Pixel(40, 39), c.outlined && c.closed ? kGreen : c.filled ? kBlue : kWhite);
    EXPECT_EQ(RedPixels(s), 0);
    EXPECT_TRUE(rig.SurfaceCommitted());
    if (!c.filled && !c.outlined) {
      EXPECT_TRUE(AllOf(s, 0, 0, s.Width(), s.Height(), kWhite));
    }
  }
}

// With an odd width the closing line's ends are moved back by half the pen and
// truncated: from (18, 18) to (58, 18) with a 3 x 3 pen for width 3.
TEST(CurveFinish, ClosingLineOfOneSegmentWithAWidePen) {
  for (int width : {1, 3}) {
    SCOPED_TRACE(width);
    CurveRig rig;
    Configure(rig, width, false, true, true);
    rig.tool.SetOrder(1);
    ASSERT_TRUE(rig.Stroke({{20, 20}, {60, 20}}));
    ASSERT_TRUE(rig.Click(40, 70));  // the bend, far below the chord
    ASSERT_TRUE(rig.Click(20, 20));  // finish on the start handle
    ASSERT_EQ(rig.shapes.size(), 1u);
    Picture& s = rig.Surface();
    const int top = 20 - (width == 1 ? 1 : 2);  // trunc(20 - width / 2)
    EXPECT_TRUE(AllOf(s, 25, top, 30, width, kGreen));
    EXPECT_EQ(s.Pixel(40, top - 1), kWhite);
    EXPECT_EQ(s.Pixel(40, top + width), kWhite);
    // The curve's lowest point, halfway to the bend: y = 45, on the line between
    // rows 44 and 45.
    EXPECT_LE(s.Pixel(40, 44).red + s.Pixel(40, 45).red, 300);
    EXPECT_TRUE(rig.SurfaceCommitted());
  }
}

TEST(CurveFinish, ADraggedHandleKeepsEditing) {
  CurveRig rig;
  Configure(rig, 1, true, true, true);
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Stroke({{20, 20}, {60, 20}}));
  ASSERT_TRUE(rig.Stroke({{60, 20}, {70, 30}}));
  EXPECT_EQ(rig.tool.state, 3);
  EXPECT_TRUE(rig.shapes.empty());
  // A drag that ends where it began counts as a click.
  ASSERT_TRUE(rig.Stroke({{70, 30}, {75, 35}, {70, 30}}));
  EXPECT_EQ(rig.shapes.size(), 1u);
}

// Only a press that reached the tool can finish: a stray release (its press went
// elsewhere) leaves the figure being edited.
TEST(CurveFinish, AReleaseWithoutAPressDoesNothing) {
  CurveRig rig;
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Click(30, 30));
  ASSERT_EQ(rig.tool.state, 3);
  ASSERT_TRUE(rig.Release(30, 30));
  EXPECT_EQ(rig.tool.state, 3);
  EXPECT_TRUE(rig.shapes.empty());
}

TEST(CurveFinish, NoBrushNoFigure) {
  CurveRig rig;
  rig.tool.SetOrder(0);
  rig.tool.SetBrush(nullptr);
  ASSERT_TRUE(rig.Click(30, 30));
  EXPECT_TRUE(rig.refreshes.empty());
  // A brush taken away mid-figure: presses are ignored and the figure waits.
  rig.tool.SetBrush(rig.brush);
  ASSERT_TRUE(rig.Click(30, 30));
  rig.tool.SetBrush(nullptr);
  ASSERT_TRUE(rig.Checked([&] {
    rig.tool.MouseDown(30, 30);
    rig.tool.MouseUp(30, 30);
  }));
  EXPECT_TRUE(rig.shapes.empty());
  EXPECT_EQ(rig.tool.state, 3);
}

TEST(CurveFinish, SelectionCutsTheBrushAndPaintsNothing) {
  CurveRig rig;
  // Something to cut: a yellow band, committed.
  Paint(rig.Surface(), 0, 30, 120, 20, kYellow);
  rig.doc->MakeUndoBuffer(mRect{0, 0, 120, 90});
  rig.view = PixelCopy(rig.Surface());
  Configure(rig, 1, true, true, true);
  ASSERT_TRUE(DrawCorner(rig));  // a finish as paint first, for the repeat below
  const auto last = rig.tool.theLastFigure;
  const auto painted = PixelCopy(rig.Surface());
  rig.events.clear();

  rig.tool.SetSelecting(true);
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Stroke({{10, 25}, {90, 25}}));
  ASSERT_TRUE(rig.Click(90, 60));
  ASSERT_TRUE(rig.Click(90, 60));
  ASSERT_FALSE(rig.events.empty());
  EXPECT_EQ(rig.events.back(), "selection");
  EXPECT_EQ(std::count(rig.events.begin(), rig.events.end(), "shape"), 0);
  EXPECT_TRUE(SamePixels(rig.Surface(), *painted));
  EXPECT_TRUE(rig.SurfaceCommitted());
  EXPECT_EQ(rig.tool.theLastFigure, last);
  // The brush is the cut at the point bounds (10, 25, 81 x 36), with flat black
  // texture and transparency, so its dab shows the surface where the figure is.
  EXPECT_EQ(rig.brush->x, 10);
  EXPECT_EQ(rig.brush->y, 25);
  const auto colour = rig.brush->GetColor();
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->Width(), 81);
  EXPECT_EQ(colour->Height(), 36);
  EXPECT_EQ(colour->Pixel(5, 2), kWhite);
  EXPECT_EQ(colour->Pixel(5, 10), kYellow);
  EXPECT_EQ(colour->Pixel(45, 5), kBlue);  // the earlier fill at (55, 30)

  // RepeatLast still draws the last figure finished as paint, selecting or not.
  rig.tool.RepeatLast();
  ASSERT_EQ(rig.shapes.size(), 2u);
  EXPECT_EQ(rig.shapes[1], (mRect{19, 19, 42.5, 42.5}));
}

TEST(CurveFinish, RepeatBeforeAnyFinishDoesNothing) {
  CurveRig rig;
  rig.tool.SetFilled(true);
  ASSERT_TRUE(rig.Checked([&] { rig.tool.RepeatLast(); }));
  EXPECT_TRUE(rig.events.empty());
  EXPECT_TRUE(AllOf(rig.Surface(), 0, 0, 120, 90, kWhite));
}

// The repeat draws the last figure at the same place in whatever picture is shown,
// with the width, colours and brush of the moment, and can be repeated.
TEST(CurveFinish, RepeatUsesTheSettingsOfTheMoment) {
  CurveRig rig;
  Configure(rig, 1, true, true, true);
  ASSERT_TRUE(DrawCorner(rig));
  rig.Bind(std::make_shared<TesselPicture>(100, 80, 72, "Other"));
  rig.doc->SetPenColor(kYellow);
  rig.tool.SetBorderSize(4);
  rig.tool.SetBorderColor(kMagenta);
  rig.brush->ChangeColor(kGreen);
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(rig.Checked([&] { rig.tool.RepeatLast(); }));
    ASSERT_EQ(rig.shapes.size(), 2u + time);
    EXPECT_EQ(rig.shapes.back(), (mRect{16, 16, 47, 47}));
    EXPECT_EQ(rig.figures.back(), rig.tool.theLastFigure);
  }
  Picture& s = rig.Surface();
  EXPECT_EQ(s.Pixel(50, 30), kGreen);    // the brush's new dab
  EXPECT_EQ(s.Pixel(40, 21), kMagenta);  // a 4-pixel outline in the new colour
  EXPECT_EQ(s.Pixel(61, 40), kMagenta);
  EXPECT_EQ(s.Pixel(40, 39), kYellow);  // a 4 x 4 closing line in the new pen colour
  EXPECT_EQ(s.Pixel(37, 40), kYellow);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rig.tool.theLastFigure->Item(i)->BorderWidth, 4);
    EXPECT_EQ(rig.tool.theLastFigure->Item(i)->BorderColor, kMagenta);
  }
  EXPECT_TRUE(rig.SurfaceCommitted());
}

// A repeat while a figure is under way: its preview is wiped before the paint is
// recorded and drawn again afterwards, so no handle reaches the undo snapshot.
TEST(CurveFinish, RepeatDuringAFigureRecordsNoPreview) {
  CurveRig rig;
  Configure(rig, 2, true, true, true);
  ASSERT_TRUE(DrawCorner(rig));
  // A new line inside the last figure's rectangle, below its fill.
  ASSERT_TRUE(rig.Stroke({{25, 50}, {40, 58}}));
  ASSERT_EQ(rig.tool.state, 3);
  ASSERT_GT(RedPixels(rig.Surface()), 0);
  ASSERT_TRUE(rig.Checked([&] { rig.tool.RepeatLast(); }));
  EXPECT_EQ(rig.shapes.size(), 2u);
  EXPECT_EQ(RedPixels(*rig.doc->GetErasingGraphics()), 0);
  EXPECT_GT(RedPixels(rig.Surface()), 0);  // the handles are back
  EXPECT_EQ(rig.tool.theFigure->Count(), 1);
  // And the figure can still be finished cleanly.
  ASSERT_TRUE(rig.Click(40, 58));
  EXPECT_EQ(rig.shapes.size(), 3u);
  EXPECT_EQ(RedPixels(rig.Surface()), 0);
  EXPECT_TRUE(rig.SurfaceCommitted());
}

}  // namespace
}  // namespace tessel
