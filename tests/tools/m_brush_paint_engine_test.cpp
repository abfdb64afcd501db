#include "tools/strokes/m_brush_paint_engine.h"

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/random.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "platform/shapes/round_rect_shape.h"
#include "stroke_check.h"
#include "support/picture_checks.h"
#include "tools/strokes/shape_outline.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// The engine with its stroke state in view.
class BrushProbe : public mBrushPaintEngine {
 public:
  using mBrushPaintEngine::lastStroke;
  using mBrushPaintEngine::repeatingStroke;
  using mBrushPaintEngine::stroke;
};

struct Event {
  mRect r;
  bool moved;
  bool operator==(const Event&) const = default;
};

// A red brush whose dab is a solid w x h rectangle.
std::shared_ptr<mBrush> SolidBrush(int w, int h) {
  auto brush = std::make_shared<mBrush>();
  brush->ChangeColor(kRed);
  brush->ChangeShape(Solid(w, h, kBlack));
  return brush;
}

// A 120 x 90 white document and a filling brush tool bound to it.
class Brush : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<TesselPicture>(120, 90, 72, "Test");
    check = std::make_unique<StrokeCheck>(doc);
    tool.Init(SolidBrush(20, 10));
    tool.SetG(doc);
    tool.SetFilled(true);
    tool.UpdateDisplay = [this](const mRect& r, bool moved) {
      updates.push_back({r, moved});
      check->Repaint(r);
    };
    tool.NewStroke = [this](const mRect& r, bool moved) {
      strokes.push_back({r, moved});
      check->Commit(r);
    };
  }

  // A new blank document for the next checked stroke.
  void Fresh() {
    doc = std::make_shared<TesselPicture>(120, 90, 72, "Test");
    tool.SetG(doc);
    check = std::make_unique<StrokeCheck>(doc);
    updates.clear();
    strokes.clear();
  }

  void UseBrush(std::shared_ptr<mBrush> brush) {
    brush_ = brush;
    tool.SetBrush(std::move(brush));
  }

  Picture& Surface() { return *doc->GetCanvas(); }
  // The number of red pixels in the surface.
  int RedPixels() { return CountOf(Surface(), kRed); }

  std::shared_ptr<TesselPicture> doc;
  std::unique_ptr<StrokeCheck> check;
  BrushProbe tool;
  std::shared_ptr<mBrush> brush_;
  std::vector<Event> updates;
  std::vector<Event> strokes;
};

TEST_F(Brush, APressPlacesTheDabOnThePointerAndReportsItsRectangles) {
  tool.SetBorderSize(3);
  ASSERT_TRUE(check->Run(tool, {{50, 50}, {50, 50}}));
  EXPECT_TRUE(AllOf(Surface(), 40, 45, 20, 10, kRed));
  EXPECT_EQ(RedPixels(), 200);
  EXPECT_EQ(updates, (std::vector<Event>{{{37, 42, 30, 20}, false}}));
  EXPECT_EQ(strokes, (std::vector<Event>{{{27, 37, 46, 26}, false}}));
  EXPECT_EQ(tool.stroke->points, (std::vector<std::int32_t>{0, 40, 45}));
  EXPECT_EQ(tool.lastStroke->points, (std::vector<std::int32_t>{0, 40, 45}));
}

TEST_F(Brush, AnOddDabWidthGivesAHalfPixelStrokeRectangle) {
  UseBrush(SolidBrush(21, 9));
  tool.SetBorderSize(2);
  ASSERT_TRUE(check->Run(tool, {{50, 50}, {60, 52}, {60, 52}}));
  // Corners (39, 45) and (49, 47): truncation of 39.5 and 49.5.
  EXPECT_EQ(tool.stroke->points, (std::vector<std::int32_t>{0, 39, 45, 49, 47}));
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0], (Event{{39 - 10.5 - 2, 45 - 4.5 - 2, 10 + 42 + 4, 2 + 18 + 4}, true}));
}

TEST_F(Brush, DragDabsNeedTheStepDistanceFromTheLastDab) {
  struct Case {
    int step;
    std::vector<std::pair<int, int>> drags;
    std::size_t dabs;  // updates after the press
  };
  const Case cases[] = {
      {10, {{6, 7}}, 0},            // under 10
      {10, {{6, 8}}, 1},            // exactly 10
      {10, {{6, 7}, {6, 8}}, 1},    // still measured from (0, 0)
      {10, {{6, 8}, {12, 15}}, 1},  // the second is 7.6 from (6, 8)
      {1, {{0, 0}}, 0},
      {0, {{0, 0}, {0, 0}}, 2},
      {-3, {{0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    updates.clear();
    tool.SetStep(c.step);
    tool.MouseDown(0, 0);
    for (auto [x, y] : c.drags) tool.MouseDrag(x, y);
    tool.MouseUp(0, 0);
    EXPECT_EQ(updates.size(), 1 + c.dabs);
  }
}

TEST_F(Brush, JitterMovesOnlyDragDabsWithinTheRange) {
  SeedRandom(7);
  tool.SetRandomPosition(true, 3);
  tool.SetStep(5);
  tool.MouseDown(50, 40);
  EXPECT_EQ(tool.stroke->points, (std::vector<std::int32_t>{0, 40, 35}));
  int lowX = 0, highX = 0, lowY = 0, highY = 0;
  for (int i = 1; i <= 200; ++i) {
    // Each drag is 5 from the last pointer, whatever the jitter did.
    tool.MouseDrag(50, 40 + 5 * (i % 2));
    ASSERT_EQ(tool.stroke->GetUbound(), 2 + 2 * i);
    const int dx = tool.stroke->points[2 * i + 1] - 40, dy = tool.stroke->points[2 * i + 2] - (35 + 5 * (i % 2));
    ASSERT_LE(std::abs(dx), 3);
    ASSERT_LE(std::abs(dy), 3);
    lowX += dx == -3, highX += dx == 3, lowY += dy == -3, highY += dy == 3;
  }
  tool.MouseUp(0, 0);
  EXPECT_GT(lowX, 0);
  EXPECT_GT(highX, 0);
  EXPECT_GT(lowY, 0);
  EXPECT_GT(highY, 0);

  // A wide range stays within its bounds and still reports every dab it lays.
  Fresh();
  tool.SetRandomPosition(true, 100);
  ASSERT_TRUE(check->Run(tool, {{60, 45}, {70, 45}, {80, 45}, {90, 45}, {90, 45}}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_LE(std::abs(tool.stroke->points[2 * i + 1] - (50 + 10 * i)), 100);
    EXPECT_LE(std::abs(tool.stroke->points[2 * i + 2] - 40), 100);
  }
}

TEST_F(Brush, HasMovedTellsWhetherADragLaidADab) {
  tool.MouseDown(30, 30);
  tool.MouseDrag(40, 30);
  tool.MouseUp(40, 30);
  EXPECT_EQ(updates.at(0).moved, false);
  EXPECT_EQ(updates.at(1).moved, true);
  EXPECT_EQ(strokes.at(0).moved, true);
  EXPECT_FALSE(tool.hasMoved);

  // A stroke whose release never came does not carry its flag into the next one.
  tool.MouseDown(30, 30);
  tool.MouseDrag(50, 30);
  tool.MouseDown(60, 60);
  EXPECT_EQ(updates.back().moved, false);
  tool.MouseUp(60, 60);
  EXPECT_EQ(strokes.back().moved, false);
}

TEST_F(Brush, DragAndReleaseWithoutAPressDoNothing) {
  tool.MouseDrag(30, 30);
  tool.MouseUp(30, 30);
  tool.MouseDown(30, 30);
  tool.MouseUp(30, 30);
  tool.MouseDrag(60, 30);
  tool.MouseUp(60, 30);
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(strokes.size(), 1u);
  EXPECT_EQ(RedPixels(), 200);
}

TEST_F(Brush, RepeatModeReplaysTheLastStrokeCentredOnThePointer) {
  UseBrush(SolidBrush(4, 4));
  tool.MouseDown(10, 10);
  tool.MouseUp(10, 10);
  tool.SetRepeatingstroke(true);
  EXPECT_FALSE(tool.repeatingStroke);  // one dab is no pattern

  // A three-dab pattern: corners (8, 8), (18, 8), (18, 18); box 10 x 10.
  tool.MouseDown(10, 10);
  tool.MouseDrag(20, 10);
  tool.MouseDrag(20, 20);
  tool.MouseUp(20, 20);
  tool.SetRepeatingstroke(true);
  EXPECT_TRUE(tool.repeatingStroke);
  Fresh();

  // Pressed at (60, 40): dab corner (58, 38), pattern origin (53, 33).
  tool.SetStep(10);
  ASSERT_TRUE(check->Run(tool, {{60, 40}, {66, 47}, {66, 48}, {66, 48}}));
  auto doneAt = [&](int x, int y) { return AllOf(Surface(), x, y, 4, 4, kRed); };
  EXPECT_TRUE(doneAt(53, 33));
  EXPECT_TRUE(doneAt(63, 33));
  EXPECT_TRUE(doneAt(63, 43));
  // (66, 47) is 9.2 from the press: no step; (66, 48) is 10: corner (64, 46), origin (59, 41).
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].r, (mRect{53, 33, 10 + 4 + 1, 10 + 4 + 1}));
  EXPECT_EQ(updates[1].r, (mRect{59, 41, 15, 15}));
  EXPECT_TRUE(doneAt(69, 51));
  EXPECT_EQ(RedPixels(), 6 * 16);
  // Dab corners (58, 38) and (64, 46): box 6 x 8, grown by the dab and the pattern.
  EXPECT_EQ(strokes.at(0).r, (mRect{58 - 2 - 5, 38 - 2 - 5, 6 + 8 + 10, 8 + 8 + 10}));

  // The pattern survives repeating strokes.
  EXPECT_EQ(tool.lastStroke->basepoints, (std::vector<std::int32_t>{0, 0, 0, 10, 0, 10, 10}));
  ASSERT_TRUE(check->Run(tool, {{30, 70}, {30, 70}}));
  EXPECT_TRUE(doneAt(23, 63));
  EXPECT_TRUE(doneAt(33, 73));
}

TEST_F(Brush, ADabResizedDuringAStrokeIsStillCovered) {
  // The window gives the brush a new random size after each dab.
  auto brush = SolidBrush(31, 25);
  UseBrush(brush);
  int size = 31;
  tool.UpdateDisplay = [&](const mRect& r, bool) {
    check->Repaint(r);
    size = size > 5 ? size - 12 : 31;
    brush->ChangeSize(size, size - 2);
  };
  ASSERT_TRUE(check->Run(tool, {{30, 30}, {50, 35}, {70, 40}, {90, 45}, {90, 45}}));
}

TEST_F(Brush, WithoutFillOrOutlineAStrokeDrawsNothingButReportsTheSame) {
  tool.SetFilled(false);
  tool.SetBorderSize(2);
  ASSERT_TRUE(check->Run(tool, {{50, 50}, {60, 50}, {60, 50}}));
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 120, 90, kWhite));
  EXPECT_EQ(updates, (std::vector<Event>{{{38, 43, 27, 17}, false}, {{48, 43, 27, 17}, true}}));
  EXPECT_EQ(strokes, (std::vector<Event>{{{28, 38, 10 + 40 + 4, 0 + 20 + 4}, true}}));
}

// Outlines: each shape kind with a 2-pixel blue outline, on a filled dab.
class BrushOutline : public Brush {
 protected:
  void SetUp() override {
    Brush::SetUp();
    tool.SetOutlined(true);
    tool.SetBorderSize(2);
    tool.SetBorderColor(kBlue);
    doc->SetPenSize(2);
  }

  int BluePixels() {
    int n = 0;
    for (int y = 0; y < Surface().Height(); ++y)
      for (int x = 0; x < Surface().Width(); ++x) n += Surface().Pixel(x, y) == kBlue;
    return n;
  }

  // The shape as the brush's shape, stroked once with a drag, checked.
  void Stroke(Variant shape) {
    auto brush = std::make_shared<mBrush>();
    brush->ChangeColor(kRed);
    brush->ChangeShape(shape);
    UseBrush(brush);
    ASSERT_TRUE(check->Run(tool, {{40, 40}, {70, 45}, {70, 45}}));
    EXPECT_EQ(doc->GetGraphics().ForeColor, kBlue);
    EXPECT_FALSE(doc->GetGraphics().UseOldRenderer);  // outlines are smoothed
  }
};

TEST_F(BrushOutline, APolygonIsOutlinedAtEachDabAndKeptAtTheLast) {
  auto polygon = std::make_shared<mPolygon>();
  for (auto [x, y] : {std::pair{0, 0}, {16, 0}, {16, 12}, {0, 12}}) polygon->AddPoint(x + 5, y + 7);
  polygon->SetValues();
  Stroke(polygon);
  EXPECT_GT(BluePixels(), 0);
  // The last dab's corner is (70 - 8, 45 - 6).
  EXPECT_EQ(polygon->points, (std::vector<std::int32_t>{0, 62, 39, 78, 39, 78, 51, 62, 51}));
  EXPECT_EQ(polygon->basepoints, (std::vector<std::int32_t>{0, 0, 0, 16, 0, 16, 12, 0, 12}));
  EXPECT_EQ(Surface().Pixel(63, 45), kBlue);  // its left edge
}

TEST_F(BrushOutline, VectorShapesAreOutlinedAroundTheirDabs) {
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 20;
  oval->Height = 20;
  auto rect = std::make_shared<RectShape>();
  rect->Width = 16;
  rect->Height = 16;
  auto figure = std::make_shared<FigureShape>();
  const double corners[][4] = {{0, 0, 18, 0}, {18, 0, 18, 14}, {18, 14, 0, 14}};
  for (auto& c : corners) {
    auto curve = std::make_shared<CurveShape>();
    curve->X = c[0], curve->Y = c[1], curve->X2 = c[2], curve->Y2 = c[3];
    figure->Append(curve);
  }
  const Variant shapes[] = {oval, rect, figure};
  for (const Variant& shape : shapes) {
    SetUp();
    Stroke(shape);
    EXPECT_GT(BluePixels(), 10);
    const auto outlined = shape.As<Object2D>();
    EXPECT_EQ(outlined->Fill, 0);
    EXPECT_EQ(outlined->BorderWidth, 2);
    EXPECT_EQ(outlined->BorderColor, kBlue);
  }
  // The figure's closing line runs down the left side of its 19 x 15 dab at (60, 37).
  EXPECT_EQ(Surface().Pixel(60, 44), kBlue);
  EXPECT_EQ(Surface().Pixel(62, 44), kRed);
}

TEST_F(BrushOutline, ARoundedRectangleIsPlacedByItsOwnRule) {
  auto round = std::make_shared<RoundRectShape>();
  round->Width = 20;
  round->Height = 10;
  round->CornerWidth = 4;
  round->CornerHeight = 4;
  Stroke(round);
  // Dab corner (60, 40); the shape's box 21 x 11 puts its centre at (69, 44), so its
  // outline's top runs along y = 39, above the dab, and its left side along x = 59.
  EXPECT_EQ(Surface().Pixel(69, 39), kBlue);
  EXPECT_EQ(Surface().Pixel(59, 44), kBlue);
  EXPECT_NE(Surface().Pixel(69, 50), kBlue);  // the rectangle rule's top edge
}

// A turned figure or rounded rectangle is outlined turned, around its dab.
TEST_F(BrushOutline, TurnedShapesAreOutlinedAroundTheirTurnedDabs) {
  auto square = std::make_shared<FigureShape>();
  const double sides[][4] = {{-10, -10, 10, -10}, {10, -10, 10, 10}, {10, 10, -10, 10}};
  for (auto& c : sides) {
    auto curve = std::make_shared<CurveShape>();
    curve->X = c[0], curve->Y = c[1], curve->X2 = c[2], curve->Y2 = c[3];
    square->Append(curve);
  }
  auto round = std::make_shared<RoundRectShape>();
  round->Width = 30;
  round->Height = 10;
  round->CornerWidth = round->CornerHeight = 4;
  const std::pair<const char*, std::shared_ptr<Object2D>> shapes[] = {{"square figure", square},
                                                                      {"rounded rectangle", round}};
  for (const auto& [name, shape] : shapes) {
    SCOPED_TRACE(name);
    SetUp();
    shape->Rotation = 45 / 57.3;
    auto brush = std::make_shared<mBrush>();
    brush->ChangeColor(kRed);
    brush->ChangeShape(shape);
    UseBrush(brush);
    ASSERT_TRUE(check->Run(tool, {{60, 45}, {60, 45}}));
    // The outline goes round the dab: the box of the pixels wholly blue is the box of
    // all the paint but for the outline's own smoothed edge, about the same middle.
    int left = 120, right = -1, top = 90, bottom = -1;
    int blueLeft = 120, blueRight = -1, blueTop = 90, blueBottom = -1;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 120; ++x) {
        const Color c = Surface().Pixel(x, y);
        if (c == kWhite) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        if (c != kBlue) continue;
        blueLeft = std::min(blueLeft, x), blueRight = std::max(blueRight, x);
        blueTop = std::min(blueTop, y), blueBottom = std::max(blueBottom, y);
      }
    EXPECT_NEAR(blueLeft, left, 2);
    EXPECT_NEAR(blueRight, right, 2);
    EXPECT_NEAR(blueTop, top, 2);
    EXPECT_NEAR(blueBottom, bottom, 2);
    EXPECT_NEAR(blueLeft + blueRight, left + right, 1);
    EXPECT_NEAR(blueTop + blueBottom, top + bottom, 1);
    // Turned 45 degrees the shapes reach further across than they are wide.
    EXPECT_GT(bottom - top, 22);
  }
}

TEST_F(BrushOutline, OutlinesReachingPastTheirMarginAreStillReported) {
  // A pen thicker than the border.
  doc->SetPenSize(9);
  auto polygon = std::make_shared<mPolygon>();
  for (auto [x, y] : {std::pair{0, 0}, {16, 0}, {8, 12}}) polygon->AddPoint(x, y);
  polygon->SetValues();
  Stroke(polygon);
  // A shape larger than its dab.
  SetUp();
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 30;
  oval->Height = 30;
  auto brush = std::make_shared<mBrush>();
  brush->ChangeShape(oval);
  brush->ChangeSize(10, 10);
  UseBrush(brush);
  ASSERT_TRUE(check->Run(tool, {{40, 40}, {70, 45}, {70, 45}}));
  EXPECT_GT(BluePixels(), 0);
}

TEST_F(BrushOutline, PicturesAndFiguresWithoutCurvesGetNoOutline) {
  Stroke(Solid(12, 12, kBlack));
  EXPECT_EQ(BluePixels(), 0);
  EXPECT_EQ(RedPixels(), 2 * 12 * 12);  // two dabs, 30 apart

  // A figure without curves has no closing line to draw.
  auto empty = std::make_shared<FigureShape>();
  DrawShapeOutline(Surface().GetGraphics(), empty, 10, 10, 12, 12, 2, kGreen);
  EXPECT_EQ(doc->GetGraphics().ForeColor, kGreen);
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 30, 30, kWhite));
}

TEST_F(Brush, AStrokeWithoutOutlinesTurnsSmoothingOff) {
  doc->GetGraphics().UseOldRenderer = false;
  tool.MouseDown(20, 20);
  tool.MouseUp(20, 20);
  EXPECT_TRUE(doc->GetGraphics().UseOldRenderer);
}

}  // namespace
}  // namespace tessel
