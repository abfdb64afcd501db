#include "tools/shapes/m_curve_draw_engine.h"

#include <gtest/gtest.h>

#include "curve_rig.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"

namespace tessel {
namespace {

using namespace tessel::testing;

struct Point {
  int x;
  int y;
};

// Builds one segment of the given kind by clicks: its end, then its control points.
::testing::AssertionResult Segment(CurveRig& rig, int kind, std::initializer_list<Point> clicks) {
  rig.tool.SetOrder(kind);
  for (Point p : clicks) {
    auto result = rig.Click(p.x, p.y);
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

TEST(CurveTool, InitStartsAnEmptyCubicFigure) {
  CurveRig rig;
  EXPECT_EQ(rig.tool.state, 0);
  EXPECT_EQ(rig.tool.order, 2);
  EXPECT_EQ(rig.tool.borderSize, 1);
  EXPECT_TRUE(rig.tool.outlined);
  EXPECT_TRUE(rig.tool.closed);
  EXPECT_EQ(rig.tool.theFigure->Count(), 0);
  EXPECT_EQ(rig.tool.theFigure->BorderWidth, 1);
  EXPECT_EQ(rig.tool.theFigure->Fill, 0);
  EXPECT_EQ(rig.tool.theFigure->Border, 100);
  EXPECT_EQ(rig.tool.theLastFigure, nullptr);
}

// The states after each press and release: a line takes one press-release, a
// quadratic two and a cubic three, the first from the press to press + (1, 1).
TEST(CurveTool, StateTableForEachKind) {
  struct Case {
    int kind;
    std::vector<int> statesAfterPress;
    std::vector<int> statesAfterRelease;
  };
  const Case cases[] = {
      {0, {0}, {3}},
      {1, {0, 1}, {1, 3}},
      {2, {0, 1, 2}, {1, 2, 3}},
  };
  const Point clicks[] = {{30, 30}, {50, 20}, {60, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CurveRig rig;
    rig.tool.SetOrder(c.kind);
    for (std::size_t i = 0; i < c.statesAfterPress.size(); ++i) {
      ASSERT_TRUE(rig.Press(clicks[i].x, clicks[i].y));
      EXPECT_EQ(rig.tool.state, c.statesAfterPress[i]);
      ASSERT_TRUE(rig.Release(clicks[i].x, clicks[i].y));
      EXPECT_EQ(rig.tool.state, c.statesAfterRelease[i]);
      // The segment joins the figure only at its last release.
      EXPECT_EQ(rig.tool.theFigure->Count(), rig.tool.state == 3 ? 1 : 0);
    }
    const CurveShape& s = *rig.tool.theFigure->Item(0);
    EXPECT_EQ(s.Order, c.kind);
    EXPECT_EQ(s.X, 30);
    EXPECT_EQ(s.Y, 30);
    EXPECT_EQ(s.X2, 31);
    EXPECT_EQ(s.Y2, 31);
    if (c.kind >= 1) {
      EXPECT_EQ(s.ControlX(0), 50);
      EXPECT_EQ(s.ControlY(0), 20);
    }
    if (c.kind == 2) {
      EXPECT_EQ(s.ControlX(1), 60);
      EXPECT_EQ(s.ControlY(1), 50);
    }
    EXPECT_EQ(rig.tool.theHandle, 0);
    // The appended segment shows its handles: red discs on its points.
    EXPECT_EQ(rig.Surface().Pixel(30, 29), kRed);
    if (c.kind >= 1) {
      EXPECT_EQ(rig.Surface().Pixel(50, 19), kRed);
    }
  }
}

// The handles are drawn with a pen of their own; the surface's pen, which the other
// shape tools outline with, is left as the window set it.
TEST(CurveTool, HandlesLeaveTheSurfacePenAlone) {
  CurveRig rig;
  rig.doc->SetPenSize(4);
  rig.doc->SetPenColor(kGreen);
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Click(30, 30));
  ASSERT_GT(RedPixels(rig.Surface()), 0);
  const Graphics& g = rig.Surface().GetGraphics();
  EXPECT_EQ(g.PenWidth, 4);
  EXPECT_EQ(g.PenHeight, 4);
  EXPECT_EQ(g.ForeColor, kGreen);
}

TEST(CurveTool, UnplacedControlPointsStartAtTheSegmentStart) {
  CurveRig rig;  // cubic
  ASSERT_TRUE(rig.Press(20, 20));
  ASSERT_TRUE(rig.Drag(60, 40));
  const CurveShape& c = *rig.tool.theCurve;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.ControlX(i), 20);
    EXPECT_EQ(c.ControlY(i), 20);
  }
  // So the handle rectangle spans only the two end points.
  EXPECT_EQ(rig.refreshes.back(), (mRect{14, 14, 40 + 1 + 10, 20 + 1 + 10}));
  ASSERT_TRUE(rig.Release(60, 40));
  EXPECT_EQ(rig.tool.state, 1);
}

TEST(CurveTool, DragsMoveThePointOfTheState) {
  CurveRig rig;
  ASSERT_TRUE(rig.Stroke({{20, 20}, {40, 30}, {70, 50}}));
  EXPECT_EQ(rig.tool.theCurve->X2, 70);
  EXPECT_EQ(rig.tool.theCurve->Y2, 50);
  ASSERT_TRUE(rig.Stroke({{30, 60}, {35, 70}}));  // control point 1 placed, then dragged
  EXPECT_EQ(rig.tool.theCurve->ControlX(0), 35);
  EXPECT_EQ(rig.tool.theCurve->ControlY(0), 70);
  ASSERT_TRUE(rig.Stroke({{90, 10}, {80, 15}}));
  EXPECT_EQ(rig.tool.theCurve->ControlX(1), 80);
  EXPECT_EQ(rig.tool.theCurve->ControlY(1), 15);
  EXPECT_EQ(rig.tool.state, 3);
  EXPECT_EQ(rig.tool.theFigure->Count(), 1);
}

TEST(CurveTool, DragsWithinAPixelDrawNothing) {
  CurveRig rig;
  ASSERT_TRUE(rig.Press(20, 20));
  ASSERT_TRUE(rig.Drag(40, 30));
  const auto before = PixelCopy(rig.Surface());
  const std::size_t refreshes = rig.refreshes.size();
  ASSERT_TRUE(rig.Drag(40, 30));
  ASSERT_TRUE(rig.Drag(40, 30));
  EXPECT_EQ(rig.refreshes.size(), refreshes);
  EXPECT_TRUE(SamePixels(*before, rig.Surface()));
}

// Handles are 11 x 11 squares around each point, tried start, end, control 1,
// control 2; a segment's kind decides which control points count.
TEST(CurveTool, HandleHitTest) {
  struct Case {
    const char* what;
    int kind;
    Point end;
    Point press;
    int handle;
  };
  const Case cases[] = {
      {"start, 5 left and 5 above", 0, {60, 40}, {15, 15}, 1},
      {"start, 5 right and 5 below", 0, {60, 40}, {25, 25}, 1},
      {"start missed at 6 on x", 0, {60, 40}, {14, 20}, 0},
      {"start missed at 6 on y", 0, {60, 40}, {20, 26}, 0},
      {"end, 5 left and 5 above", 0, {60, 40}, {55, 35}, 2},
      {"end missed at 6", 0, {60, 40}, {66, 40}, 0},
      {"start wins over a near end", 0, {28, 28}, {24, 24}, 1},
      {"a line has no control points", 0, {60, 40}, {80, 80}, 0},
      {"quadratic control point", 1, {60, 40}, {85, 75}, 3},
      {"a quadratic has no control point 2", 1, {60, 40}, {40, 80}, 0},
      {"cubic control point 2", 2, {60, 40}, {45, 85}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurveRig rig;
    rig.tool.SetOrder(c.kind);
    // End point from (20, 20); control points at (80, 80) and (40, 80).
    ASSERT_TRUE(rig.Stroke({{20, 20}, {c.end.x, c.end.y}}));
    if (c.kind >= 1) {
      ASSERT_TRUE(rig.Click(80, 80));
    }
    if (c.kind == 2) {
      ASSERT_TRUE(rig.Click(40, 80));
    }
    ASSERT_EQ(rig.tool.state, 3);
    EXPECT_EQ(rig.tool.WithinPoints(c.press.x, c.press.y), c.handle);
    // A press grabs the handle and puts its point at the press.
    ASSERT_TRUE(rig.Press(c.press.x, c.press.y));
    EXPECT_EQ(rig.tool.theHandle, c.handle);
    EXPECT_EQ(rig.tool.state, c.handle == 0 ? 0 : 3);
  }
}

TEST(CurveTool, AMissChainsTheNextSegmentFromTheLastEnd) {
  CurveRig rig;
  ASSERT_TRUE(Segment(rig, 0, {}));
  ASSERT_TRUE(rig.Stroke({{20, 20}, {60, 40}}));
  ASSERT_TRUE(rig.Press(90, 70));
  EXPECT_EQ(rig.tool.state, 0);
  EXPECT_EQ(rig.tool.theCurve->X, 60);
  EXPECT_EQ(rig.tool.theCurve->Y, 40);
  EXPECT_EQ(rig.tool.theCurve->X2, 90);
  EXPECT_EQ(rig.tool.theCurve->Y2, 70);
  ASSERT_TRUE(rig.Release(90, 70));
  EXPECT_EQ(rig.tool.state, 3);
  ASSERT_EQ(rig.tool.theFigure->Count(), 2);
  EXPECT_EQ(rig.tool.theFigure->Item(1), rig.tool.theCurve);
  // Only the current segment shows handles: the first segment's start has none.
  EXPECT_NE(rig.Surface().Pixel(20, 17), kRed);
  EXPECT_EQ(rig.Surface().Pixel(90, 67), kRed);
}

TEST(CurveTool, DraggingTheStartHandleMovesOnlyTheCurrentSegment) {
  CurveRig rig;
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Stroke({{20, 20}, {60, 40}}));
  ASSERT_TRUE(rig.Stroke({{90, 70}, {90, 70}}));
  ASSERT_TRUE(rig.Stroke({{62, 42}, {70, 45}, {75, 50}}));
  EXPECT_EQ(rig.tool.state, 3);
  EXPECT_EQ(rig.tool.theHandle, 1);
  EXPECT_EQ(rig.tool.theCurve->X, 75);
  EXPECT_EQ(rig.tool.theCurve->Y, 50);
  EXPECT_EQ(rig.tool.theFigure->Item(0)->X2, 60);
  EXPECT_EQ(rig.tool.theFigure->Item(0)->Y2, 40);
  EXPECT_TRUE(rig.events.end() == std::find(rig.events.begin(), rig.events.end(), "shape"));
}

TEST(CurveTool, SegmentsCountsFivePixelPiecesOfTheChord) {
  struct Case {
    Point end;
    int segments;
  };
  // Chords of 10, 14.1 and 4.2 pixels from (20, 20); the first segment is appended
  // at press + (1, 1), then dragged.
  const Case cases[] = {{{26, 28}, 2}, {{30, 30}, 2}, {{23, 23}, 0}, {{45, 20}, 5}};
  for (const Case& c : cases) {
    CurveRig rig;
    rig.tool.SetOrder(0);
    ASSERT_TRUE(rig.Stroke({{20, 20}, {c.end.x, c.end.y}}));
    EXPECT_EQ(rig.tool.theCurve->Segments, c.segments) << c.end.x << ", " << c.end.y;
  }
  // Set once, when the segment is appended: dragging its end later keeps it.
  CurveRig rig;
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Stroke({{20, 20}, {30, 20}}));
  ASSERT_TRUE(rig.Stroke({{30, 20}, {80, 20}}));
  EXPECT_EQ(rig.tool.theCurve->X2, 80);
  EXPECT_EQ(rig.tool.theCurve->Segments, 2);
}

TEST(CurveTool, SetterGuards) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  CurveRig rig;  // cubic
  ASSERT_TRUE(rig.Click(20, 20));
  ASSERT_EQ(rig.tool.state, 1);
  rig.tool.SetOrder(0);
  rig.tool.SetBorderSize(4);
  EXPECT_EQ(script->Beeps(), 2);
  EXPECT_EQ(rig.tool.order, 2);
  EXPECT_EQ(rig.tool.borderSize, 1);
  ASSERT_TRUE(rig.Click(40, 60));
  ASSERT_EQ(rig.tool.state, 2);
  rig.tool.SetOrder(1);
  rig.tool.SetBorderSize(4);
  EXPECT_EQ(script->Beeps(), 4);
  EXPECT_EQ(rig.tool.theCurve->Order, 2);
  ASSERT_TRUE(rig.Click(60, 10));
  ASSERT_EQ(rig.tool.state, 3);
  // In state 3 the kind is taken for the next segment; the width is refused.
  rig.tool.SetOrder(0);
  EXPECT_EQ(rig.tool.order, 0);
  EXPECT_EQ(rig.tool.theCurve->Order, 2);
  rig.tool.SetBorderSize(4);
  EXPECT_EQ(script->Beeps(), 5);
  EXPECT_EQ(rig.tool.borderSize, 1);
  ASSERT_TRUE(rig.Click(90, 70));
  EXPECT_EQ(rig.tool.theCurve->Order, 0);
  EXPECT_EQ(rig.tool.state, 3);
  // Outlined, closed, filled and the colour are taken in any state.
  rig.tool.SetOutlined(false);
  rig.tool.SetClosed(false);
  EXPECT_FALSE(rig.tool.outlined);
  EXPECT_FALSE(rig.tool.closed);
  rig.tool.SetBorderColor(kGreen);
  EXPECT_EQ(rig.tool.theFigure->BorderColor, kGreen);
  EXPECT_EQ(rig.tool.theCurve->BorderColor, kGreen);
  EXPECT_EQ(rig.tool.theFigure->Item(0)->BorderColor, kBlack);
  EXPECT_EQ(script->Beeps(), 5);
}

TEST(CurveTool, BetweenFiguresTheWidthIsTaken) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  CurveRig rig;
  rig.tool.SetBorderSize(6);
  EXPECT_EQ(script->Beeps(), 0);
  EXPECT_EQ(rig.tool.borderSize, 6);
  EXPECT_EQ(rig.tool.theFigure->BorderWidth, 6);
  ASSERT_TRUE(rig.Click(30, 30));
  EXPECT_EQ(rig.tool.theCurve->BorderWidth, 6);
}

TEST(CurveTool, WhileSelectingWidthIsOneAndOutlinesStayOn) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  CurveRig rig;
  rig.tool.SetBorderSize(5);
  rig.tool.SetSelecting(true);
  EXPECT_EQ(rig.tool.borderSize, 1);
  ASSERT_TRUE(rig.Click(30, 30));
  ASSERT_TRUE(rig.Click(40, 50));
  ASSERT_EQ(rig.tool.state, 2);
  rig.tool.SetBorderSize(7);
  EXPECT_EQ(script->Beeps(), 0);
  EXPECT_EQ(rig.tool.borderSize, 1);
  EXPECT_EQ(rig.tool.theFigure->BorderWidth, 1);
  EXPECT_EQ(rig.tool.theCurve->BorderWidth, 1);
  rig.tool.SetOutlined(false);
  rig.tool.SetClosed(false);
  EXPECT_TRUE(rig.tool.outlined);
  EXPECT_TRUE(rig.tool.closed);
}

// A long figure of every kind, with wide odd and even outlines and handles dragged
// across earlier segments: the rig checks after every call that each changed pixel
// was reported and that the preview stays inside its rectangles.
TEST(CurveTool, PreviewsAreReportedAndStayInTheirRectangles) {
  for (int width : {1, 2, 3, 5}) {
    SCOPED_TRACE(width);
    CurveRig rig;
    rig.tool.SetBorderSize(width);
    ASSERT_TRUE(Segment(rig, 0, {}));
    ASSERT_TRUE(rig.Stroke({{20, 20}, {30, 25}, {60, 40}}));
    rig.tool.SetOrder(2);
    ASSERT_TRUE(rig.Stroke({{90, 30}, {95, 60}, {100, 70}}));
    ASSERT_TRUE(rig.Stroke({{70, 10}, {60, 5}}));
    ASSERT_TRUE(rig.Stroke({{30, 80}, {40, 85}}));
    ASSERT_EQ(rig.tool.state, 3);
    // Drag the end handle back across the first segment, then the control point.
    ASSERT_TRUE(rig.Stroke({{100, 70}, {70, 50}, {40, 30}, {25, 22}}));
    ASSERT_TRUE(rig.Stroke({{40, 85}, {50, 60}}));
    rig.tool.SetOrder(1);
    ASSERT_TRUE(rig.Stroke({{10, 80}, {5, 85}}));
    ASSERT_TRUE(rig.Stroke({{110, 85}, {115, 88}}));
    EXPECT_EQ(rig.tool.theFigure->Count(), 3);
    // Points outside the document.
    rig.tool.SetOrder(0);
    ASSERT_TRUE(rig.Stroke({{-30, -10}, {-40, 100}}));
    EXPECT_EQ(rig.tool.theFigure->Count(), 4);
  }
}

// An unfinished figure never stays in a surface: rebinding, another layer, a switch
// to selecting and choosing another tool wipe it, and the next press starts anew.
TEST(CurveTool, AFigureUnderWayLeavesNoTraceWhenDropped) {
  struct Case {
    const char* what;
    void (*drop)(CurveRig& rig);
  };
  const Case cases[] = {
      {"another picture", [](CurveRig& rig) { rig.tool.SetPicture(std::make_shared<TesselPicture>(50, 40, 72, "B")); }},
      {"no picture", [](CurveRig& rig) { rig.tool.SetPicture(nullptr); }},
      {"another layer, rebound",
       [](CurveRig& rig) {
         rig.doc->AddLayer();
         rig.tool.SetPicture(rig.doc);
       }},
      // The window may switch layers without rebinding: the next press wipes the
      // old surface before it draws on the new one.
      {"another layer, then a press",
       [](CurveRig& rig) {
         rig.doc->AddLayer();
         rig.tool.MouseDown(20, 20);
       }},
      {"selecting", [](CurveRig& rig) { rig.tool.SetSelecting(true); }},
      {"another tool", [](CurveRig& rig) { rig.tool.DiscardFigure(); }},
  };
  const Point clicks[] = {{30, 30}, {60, 20}, {80, 60}, {100, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int upTo : {1, 2, 3, 4}) {  // states 1, 2, 3 with handles, 1 of a second segment
      SCOPED_TRACE(upTo);
      CurveRig rig;
      rig.tool.SetBorderSize(3);
      for (int i = 0; i < upTo; ++i) ASSERT_TRUE(rig.Click(clicks[i].x, clicks[i].y));
      const auto drawnOn = rig.doc->GetCanvas();
      const auto snapshot = rig.doc->GetErasingGraphics();
      ASSERT_FALSE(SamePixels(*drawnOn, *snapshot));
      if (upTo == 3) {
        ASSERT_GT(RedPixels(*drawnOn), 0);
      }
      const std::size_t refreshes = rig.refreshes.size();
      c.drop(rig);
      EXPECT_TRUE(SamePixels(*drawnOn, *snapshot));
      EXPECT_EQ(RedPixels(*drawnOn), 0);
      EXPECT_GT(rig.refreshes.size(), refreshes);
      const bool pressedAfter = std::string(c.what) == "another layer, then a press";
      EXPECT_EQ(rig.tool.state, 0);
      EXPECT_EQ(rig.tool.theFigure->Count(), 0);
      if (pressedAfter) {
        EXPECT_EQ(rig.tool.theCurve->X, 20);
      }
      if (rig.doc->getlayer() == 0 && rig.tool.theFigure->Count() == 0) {
        // Still shown: the view was repainted where the preview was.
        EXPECT_TRUE(SamePixels(*rig.view, *drawnOn));
      }
    }
  }
}

}  // namespace
}  // namespace tessel
