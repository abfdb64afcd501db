#include "tools/strokes/m_smear_paint_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/random.h"
#include "stroke_check.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

class SmearProbe : public mSmearPaintEngine {
 public:
  using mSmearPaintEngine::state;
  using mSmearPaintEngine::x1;
  using mSmearPaintEngine::y1;
};

// A 60 x 40 document, blue in columns 0 to 19 and white elsewhere, and the smear
// tool with a brush whose dab is a solid 10 x 10 square.
class Smear : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<TesselPicture>(60, 40, 72, "Test");
    auto background = Solid(60, 40, kWhite);
    Paint(*background, 0, 0, 20, 40, kBlue);
    doc->SetBackgroundPicture(*background);
    brush = std::make_shared<mBrush>();
    brush->ChangeShape(Solid(10, 10, kBlack));
    tool.Init(brush);
    tool.SetG(doc);
    check = std::make_unique<StrokeCheck>(doc);
    tool.UpdateDisplay = [this](const mRect& r) { check->Repaint(r); };
    tool.NewStroke = [this](const mRect& r) { check->Commit(r); };
  }

  Picture& Surface() { return *doc->GetCanvas(); }
  Color BrushColour() { return brush->dab->Pixel(5, 5); }

  std::shared_ptr<TesselPicture> doc;
  std::shared_ptr<mBrush> brush;
  SmearProbe tool;
  std::unique_ptr<StrokeCheck> check;
};

TEST_F(Smear, APressPicksUpWithoutPainting) {
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {10, 20}}));
  EXPECT_TRUE(check->repaints.empty());
  // Corner (5, 15); the release rectangle holds it with half a dab to spare.
  EXPECT_EQ(check->commits, (std::vector<mRect>{{0, 10, 20, 20}}));
  EXPECT_EQ(BrushColour(), kBlue);
  EXPECT_EQ(tool.state, 0);
}

TEST_F(Smear, StepsAlternatePickingUpAndLayingDown) {
  // Pick up blue at (10, 20) and lay it down at (45, 20); pick up blue again at
  // (10, 25) and lay it down at (45, 32); pick up white at (50, 5).
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {45, 20}, {10, 25}, {45, 32}, {50, 5}, {50, 5}}));
  EXPECT_TRUE(AllOf(Surface(), 40, 15, 10, 10, kBlue));
  EXPECT_TRUE(AllOf(Surface(), 40, 25, 10, 2, kWhite));
  EXPECT_TRUE(AllOf(Surface(), 40, 27, 10, 10, kBlue));
  EXPECT_EQ(check->repaints, (std::vector<mRect>{{40, 15, 12, 12}, {40, 27, 12, 12}}));
  EXPECT_EQ(BrushColour(), kWhite);
  // Corners (5, 15), (40, 15), (5, 20), (40, 27), (45, 0): box 40 x 27.
  EXPECT_EQ(tool.stroke->GetUbound(), 10);
  EXPECT_EQ(check->commits, (std::vector<mRect>{{0, -5, 40 + 20, 27 + 20}}));
}

TEST_F(Smear, APickUpPartlyOutsideStretchesWhatIsInside) {
  // Corner (-5, 15): only blue columns lie inside.
  ASSERT_TRUE(check->Run(tool, {{0, 20}, {45, 20}, {45, 20}}));
  EXPECT_TRUE(AllOf(Surface(), 40, 15, 10, 10, kBlue));
  // Wholly outside, the nearest edge stands in: the blue edge, never white.
  ASSERT_TRUE(check->Run(tool, {{-30, 20}, {30, 20}, {30, 20}}));
  EXPECT_TRUE(AllOf(Surface(), 25, 15, 10, 10, kBlue));
}

TEST_F(Smear, StepsAreMeasuredFromTheLastStep) {
  tool.SetStep(10);
  tool.MouseDown(10, 20);
  tool.MouseDrag(16, 27);  // 9.2 from the press
  EXPECT_EQ(tool.stroke->GetUbound(), 2);
  tool.MouseDrag(16, 28);  // 10
  EXPECT_EQ(tool.stroke->GetUbound(), 4);
  tool.MouseDrag(20, 30);  // 4.5 from the last step, 14.1 from the press
  EXPECT_EQ(tool.stroke->GetUbound(), 4);
  tool.MouseUp(20, 30);

  tool.SetStep(0);
  tool.MouseDown(10, 20);
  tool.MouseDrag(10, 20);
  tool.MouseDrag(10, 20);
  EXPECT_EQ(tool.stroke->GetUbound(), 6);
  EXPECT_EQ(tool.state, 1);
  tool.MouseUp(10, 20);
}

TEST_F(Smear, WithoutFillTheStepsStillAlternateAndReport) {
  tool.SetFilled(false);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {35, 20}, {50, 20}, {50, 20}}));
  EXPECT_TRUE(AllOf(Surface(), 20, 0, 40, 40, kWhite));
  EXPECT_EQ(check->repaints.size(), 1u);
  EXPECT_EQ(BrushColour(), kWhite);  // picked up at (50, 20)
}

TEST_F(Smear, OnlyAPolygonShapeIsOutlined) {
  doc->SetPenColor(kRed);
  doc->SetPenSize(3);
  tool.SetOutlined(true);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {45, 20}, {45, 20}}));
  EXPECT_TRUE(AllOf(Surface(), 40, 15, 10, 10, kBlue));  // a picture shape: no outline

  auto polygon = std::make_shared<mPolygon>();
  for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {9, 9}, {0, 9}}) polygon->AddPoint(x, y);
  polygon->SetValues();
  brush->ChangeShape(polygon);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {45, 30}, {45, 30}}));
  // The dab's corner is (40, 25): the outline's pen hangs right of and below it.
  EXPECT_EQ(Surface().Pixel(40, 25), kRed);
  EXPECT_EQ(Surface().Pixel(51, 34), kRed);
  EXPECT_EQ(polygon->points, (std::vector<std::int32_t>{0, 40, 25, 49, 25, 49, 34, 40, 34}));
}

TEST_F(Smear, JitterMovesTheCornersButNotTheStepOrigin) {
  SeedRandom(3);
  tool.SetRandomPosition(true, 4);
  tool.SetStep(5);
  tool.MouseDown(30, 20);
  EXPECT_EQ(tool.stroke->points, (std::vector<std::int32_t>{0, 25, 15}));
  for (int i = 1; i <= 50; ++i) {
    tool.MouseDrag(30 + 5 * i, 20);
    ASSERT_EQ(tool.x1, 30 + 5 * i);
    ASSERT_EQ(tool.stroke->GetUbound(), 2 + 2 * i);
    ASSERT_LE(std::abs(tool.stroke->points[2 * i + 1] - (25 + 5 * i)), 4);
    ASSERT_LE(std::abs(tool.stroke->points[2 * i + 2] - 15), 4);
  }
  tool.MouseUp(0, 0);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {20, 20}, {30, 22}, {40, 18}, {50, 20}, {50, 20}}));
}

TEST_F(Smear, TheReleaseUsesTheDabSizeOfTheMoment) {
  brush->ChangeSize(9, 9);
  tool.MouseDown(10, 20);
  tool.MouseDrag(30, 20);
  brush->ChangeSize(11, 7);
  check->commits.clear();
  tool.MouseUp(30, 20);
  // Corners (5, 15) and (25, 15) (truncated from 5.5 and 25.5); box 20 x 0.
  EXPECT_EQ(check->commits, (std::vector<mRect>{{5 - 5.5, 15 - 3.5, 20 + 22, 0 + 14}}));
}

TEST_F(Smear, ADabThatShrinksDuringAStrokeIsStillCovered) {
  tool.UpdateDisplay = [this](const mRect& r) {
    check->Repaint(r);
    brush->ChangeSize(3, 3);
  };
  brush->ChangeSize(15, 15);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {30, 20}, {40, 20}, {40, 20}}));
}

TEST_F(Smear, DragAndReleaseWithoutAPressDoNothing) {
  tool.MouseDrag(30, 20);
  tool.MouseUp(30, 20);
  EXPECT_TRUE(check->commits.empty());
  EXPECT_FALSE(tool.stroke);
  ASSERT_TRUE(check->Run(tool, {{10, 20}, {10, 20}}));
  tool.MouseDrag(40, 20);
  tool.MouseUp(40, 20);
  EXPECT_EQ(check->commits.size(), 1u);
  EXPECT_TRUE(AllOf(Surface(), 20, 0, 40, 40, kWhite));
}

// Patterns of red and blue only: every mix of their pixels has no green, and red and
// blue add up to 255 less what the blends round away at each pass, so a pixel from
// beyond the surface (white) cannot pass.
std::shared_ptr<Picture> RedBluePattern(int kind, int w, int h) {
  auto p = Picture::New(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int red = 0;
      if (kind == 0) red = (x / 3) % 2 ? 255 : 0;               // stripes across the rows
      if (kind == 1) red = (x / 4 + y / 4) % 2 ? 255 : 0;       // a checker
      if (kind == 2) red = (x * 255 + y * 97) / (w + h) % 256;  // a slanted ramp
      p->SetPixel(x, y, RGB(red, 0, 255 - red));
    }
  return p;
}

std::string OffTheMix(const Picture& p) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Color c = p.Pixel(x, y);
      if (c.green > 2 || c.red + c.blue > 257 || c.red + c.blue < 215)
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(c.red) + "," +
               std::to_string(c.green) + "," + std::to_string(c.blue);
    }
  return {};
}

// Strokes along all four edges, with the pointer on the edge pixel and a little
// inside and beyond it, back and forth: every pick-up that reaches past the right
// or bottom edge takes the edge pixels there, so nothing from outside the surface
// is ever laid down.
TEST(SmearEdges, NothingFromBeyondTheEdgesEntersThePicture) {
  constexpr int kW = 40, kH = 30;
  for (int pattern = 0; pattern < 3; ++pattern)
    for (auto [bw, bh] : {std::pair{6, 6}, {5, 7}, {9, 4}}) {
      auto doc = std::make_shared<TesselPicture>(kW, kH, 72, "Edges");
      doc->SetBackgroundPicture(*RedBluePattern(pattern, kW, kH));
      auto brush = std::make_shared<mBrush>();
      brush->ChangeShape(Solid(bw, bh, kBlack));
      mSmearPaintEngine tool;
      tool.Init(brush);
      tool.SetG(doc);
      StrokeCheck check(doc);
      tool.UpdateDisplay = [&](const mRect& r) { check.Repaint(r); };
      tool.NewStroke = [&](const mRect& r) { check.Commit(r); };
      for (int edge = 0; edge < 4; ++edge)
        for (int off = -2; off <= 2; ++off) {
          SCOPED_TRACE(::testing::Message() << "pattern " << pattern << ", dab " << bw << " x " << bh << ", edge "
                                            << edge << ", " << off << " past it");
          const auto at = [&](int along) -> std::pair<std::int32_t, std::int32_t> {
            switch (edge) {
              case 0:
                return {kW - 1 + off, along};  // the right edge
              case 1:
                return {off, along};  // the left edge
              case 2:
                return {along, kH - 1 + off};  // the bottom edge
              default:
                return {along, off};  // the top edge
            }
          };
          const int length = edge < 2 ? kH : kW;
          StrokePath path;
          for (int t = 0; t < length; t += 3) path.push_back(at(t));
          for (int t = length - 1; t >= 0; t -= 2) path.push_back(at(t));
          ASSERT_TRUE(check.Run(tool, path));
          ASSERT_EQ(OffTheMix(*doc->GetCanvas()), "");
        }
    }
}

// The case as it was found: black everywhere, a 6 x 6 dab picked up against the
// bottom-right corner and laid down ten pixels to the left.
TEST(SmearEdges, APickUpAtTheCornerOfABlackPictureIsBlack) {
  auto doc = std::make_shared<TesselPicture>(40, 30, 72, "Black");
  doc->SetBackgroundPicture(*Solid(40, 30, kBlack));
  auto brush = std::make_shared<mBrush>();
  brush->ChangeShape(Solid(6, 6, kBlack));
  mSmearPaintEngine tool;
  tool.Init(brush);
  tool.SetG(doc);
  tool.MouseDown(37, 27);
  tool.MouseDrag(27, 27);
  tool.MouseUp(27, 27);
  EXPECT_EQ(CountOf(*doc->GetCanvas(), kBlack), 40 * 30);
}

}  // namespace
}  // namespace tessel
