/*
 * Checks the oval shape tool through the harness. A press, drags and a release build an oval
 * figure on the brush, log the update and shape events, and commit the figure's rectangle. A band
 * only one pixel high or wide is wiped instead of committed. Each test checks the brush, the event
 * log, the checker's commits and repaints, and the surface pixels after the mouse calls.
 */
#include "tools/shapes/m_oval_draw_engine.h"

#include <gtest/gtest.h>

#include "graphics/tool_geometry.h"
#include "platform/shapes/oval_shape.h"
#include "shape_tool_harness.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

class Oval : public ::testing::Test, public ShapeToolHarness<mOvalDrawEngine> {};

// The commit rectangle spans both end pixels, so 0 to 199 is 200 wide. The oval takes the
// difference, 199 by 99, and the dab's side is the larger of the two.
TEST_F(Oval, AFigureRectangleOf200By100GivesA199By99OvalOnASquareDab) {
  tool.SetFilled(true);
  tool.MouseDown(0, 0);
  tool.MouseDrag(199, 99);
  tool.MouseUp(199, 99);
  auto oval = brush->GetShape().As<OvalShape>();
  ASSERT_TRUE(oval);
  EXPECT_EQ(oval->Width, 199);
  EXPECT_EQ(oval->Height, 99);
  EXPECT_EQ(oval->BorderWidth, 1);
  ASSERT_TRUE(brush->dab);
  EXPECT_EQ(brush->dab->Width(), 199);
  EXPECT_EQ(brush->dab->Height(), 199);
  // The dab's centre on the figure's: half = 99, so (100 - 99, 50 - 99).
  EXPECT_EQ(brush->x, 1);
  EXPECT_EQ(brush->y, -49);
  // The whole press, drag and release log only these two events, in this order.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "shape"}));
  EXPECT_EQ(check.commits, (std::vector<mRect>{{0, 0, 200, 100}}));
}

TEST_F(Oval, TheFigureTakesTheBorderWidthOnlyWhenOutlined) {
  tool.SetBorderSize(6);
  tool.SetFilled(true);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {10, 10}, {10, 10}}));
  EXPECT_EQ(brush->GetShape().As<OvalShape>()->BorderWidth, 6);
  // Turning the outline off brings the border width back to 1, even though the border size is
  // still 6.
  tool.SetOutlined(false);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {10, 10}, {10, 10}}));
  EXPECT_EQ(brush->GetShape().As<OvalShape>()->BorderWidth, 1);
}

TEST_F(Oval, AFigureOnePixelHighOrWideIsWipedNotCommitted) {
  tool.SetFilled(true);
  for (const StrokePath& path : {StrokePath{{5, 10}, {11, 10}, {17, 10}, {17, 10}},  // straight across
                                 StrokePath{{20, 5}, {20, 11}, {20, 17}, {20, 17}},  // straight down
                                 StrokePath{{20, 5}, {25, 9}, {20, 5}, {20, 5}}}) {  // back to the press
    SCOPED_TRACE(path[0].first);
    log.clear();
    ASSERT_TRUE(check.Run(tool, path));
    EXPECT_TRUE(check.commits.empty());
    // The last event repaints the wiped band's area.
    EXPECT_EQ(log.back(), "update");
    // The repaint runs from the press to the path's last drag point, which is the entry just
    // before the release.
    EXPECT_EQ(check.repaints.back(), Globals::GetLineRect(path[0].first, path[0].second, path[path.size() - 2].first,
                                                          path[path.size() - 2].second));
    EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));
  }
}

// A second drag to the same point still logs an update, and the redrawn band matches the first one
// pixel for pixel.
TEST_F(Oval, ADragAtTheSamePointRedrawsTheBand) {
  tool.MouseDown(5, 5);
  tool.MouseDrag(15, 12);
  const auto band = PixelCopy(Surface());
  tool.MouseDrag(15, 12);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));
  EXPECT_EQ(check.repaints.back(), Globals::GetLineRect(5, 5, 15, 12));
  EXPECT_TRUE(SamePixels(*band, Surface()));
}

TEST_F(Oval, TheFillIsCentredOnTheFigure) {
  // A circle of 21 x 21: its dab (side 20) centred on (15, 15), clear of R's edge.
  tool.SetFilled(true);
  tool.SetOutlined(false);
  ASSERT_TRUE(check.Run(tool, {{5, 5}, {10, 10}, {16, 16}, {22, 22}, {25, 25}, {25, 25}}));
  // Points 9 pixels from the centre along an axis lie inside the fill, while (6, 6) and (24, 24)
  // lie beyond the round edge.
  EXPECT_EQ(Surface().Pixel(15, 15), kRed);
  EXPECT_EQ(Surface().Pixel(15, 6), kRed);
  EXPECT_EQ(Surface().Pixel(6, 15), kRed);
  EXPECT_EQ(Surface().Pixel(6, 6), kWhite);
  EXPECT_EQ(Surface().Pixel(24, 24), kWhite);
}

}  // namespace
}  // namespace tessel
