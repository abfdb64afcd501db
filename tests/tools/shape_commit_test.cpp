/*
 * Tests the helpers that finish a shape on an 8 x 6 white document with a 4 x 3 block brush.
 * StampDab paints the brush's dab clipped to a rectangle. FinishShapeCommit calls the step
 * callbacks chosen by the mode: fill, outline and painted when painting, or selected and shown
 * when selecting, where it cuts the surface into the brush. GiveFigure refuses a figure whose
 * silhouette cannot be made, and the mode's brushTookFigure then drops the fill and the cut.
 */
#include "tools/shapes/shape_commit.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/shapes/vector_shapes.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// An 8 x 6 white document and a brush whose dab is a 4 x 3 red block.
class ShapeCommit : public ::testing::Test {
 protected:
  void SetUp() override { brush->ChangeShape(Solid(4, 3, kBlack)); }

  Picture& Surface() { return *doc->GetCanvas(); }
  // The steps logged by name.
  ShapeCommitSteps Logged() {
    // Each callback logs its own name. The five callbacks are passed by position in the order
    // fill, outline, painted, selected, shown.
    auto step = [this](const char* name) { return [this, name] { log.push_back(name); }; };
    return {step("fill"), step("outline"), step("painted"), step("selected"), step("shown")};
  }

  std::shared_ptr<TesselPicture> doc = std::make_shared<TesselPicture>(8, 6, 72, "Test");
  std::shared_ptr<mBrush> brush = std::make_shared<mBrush>();
  std::vector<std::string> log;
};

TEST_F(ShapeCommit, TheStampLeavesEverythingOutsideItsRectangle) {
  // The dab at (2, 1) spans x 2 to 5 and y 1 to 3. The clip spans x 3 to 7 on row 2 only, so just
  // (3..5, 2) turn red.
  StampDab(Surface().GetGraphics(), *brush, 2, 1, mRect{3, 2, 5, 1});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Surface().Pixel(x, y), (y == 2 && x >= 3 && x < 6) ? kRed : kWhite);
  // The clip's columns 6 and 7 lie past the dab's last column, 5.
  StampDab(Surface().GetGraphics(), *brush, 2, 1, mRect{6, 0, 2, 6});  // no overlap
  EXPECT_TRUE(AllOf(Surface(), 6, 0, 2, 6, kWhite));
  // The dab at (4, 3) covers x 4 to 7 and y 3 to 5, ending exactly at the surface's edges.
  StampDab(Surface().GetGraphics(), *brush, 4, 3, mRect{0, 0, 8, 6});  // whole dab, past the edge
  EXPECT_TRUE(AllOf(Surface(), 4, 3, 4, 3, kRed));
}

TEST_F(ShapeCommit, PaintRunsFillOutlineAndReportInOrder) {
  // An empty rectangle still runs the fill and outline steps.
  FinishShapeCommit({false, true, true}, *brush, *doc, mRect{}, Logged());
  EXPECT_EQ(log, (std::vector<std::string>{"fill", "outline", "painted"}));
  log.clear();
  FinishShapeCommit({false, false, false}, *brush, *doc, mRect{}, Logged());
  EXPECT_EQ(log, (std::vector<std::string>{"painted"}));
}

TEST_F(ShapeCommit, ASelectionTakesTheCutWithWhiteBeyondTheSurface) {
  Paint(Surface(), 0, 0, 8, 6, kGreen);
  // The rectangle covers x 6 to 9 and y 4 to 6. Only x 6 to 7 and y 4 to 5 lie on the 8 x 6
  // surface, so the cut is green in its top-left 2 x 2 and white elsewhere.
  FinishShapeCommit({true, true, true}, *brush, *doc, mRect{6, 4, 4, 3}, Logged());
  EXPECT_EQ(log, (std::vector<std::string>{"selected", "shown"}));
  auto cut = brush->GetColor();
  ASSERT_TRUE(cut);
  ASSERT_EQ(cut->Width(), 4);
  ASSERT_EQ(cut->Height(), 3);
  EXPECT_TRUE(AllOf(*cut, 0, 0, 2, 2, kGreen));
  EXPECT_TRUE(AllOf(*cut, 2, 0, 2, 3, kWhite));
  EXPECT_TRUE(AllOf(*cut, 0, 2, 4, 1, kWhite));
  // Cutting leaves the surface unchanged.
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 8, 6, kGreen));
}

TEST_F(ShapeCommit, AFigureTheBrushCannotTakeIsNeitherFilledNorCut) {
  auto huge = std::make_shared<OvalShape>();
  huge->Width = 40000;  // no silhouette of that size can be made
  huge->Height = 10;
  EXPECT_FALSE(GiveFigure(*brush, huge));
  EXPECT_FALSE(brush->GetShape().Is<OvalShape>());
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 5;
  oval->Height = 3;
  EXPECT_TRUE(GiveFigure(*brush, oval));
  EXPECT_EQ(brush->GetShape().As<OvalShape>(), oval);

  ShapeCommitMode mode{false, true, true};
  // Without the figure, painting skips fill, and selecting skips selected and logs only shown.
  mode.brushTookFigure = false;
  FinishShapeCommit(mode, *brush, *doc, mRect{0, 0, 4, 3}, Logged());
  EXPECT_EQ(log, (std::vector<std::string>{"outline", "painted"}));
  log.clear();
  mode.selecting = true;
  FinishShapeCommit(mode, *brush, *doc, mRect{0, 0, 4, 3}, Logged());
  EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace tessel
