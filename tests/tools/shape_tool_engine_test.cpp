// The five shape tools driven through their common type, as the window drives them:
// the settings reach each tool, and each keeps its own answer to a line colour.

#include "tools/shapes/shape_tool_engine.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "support/picture_checks.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// Binds all five tools to one 8 x 6 document and one shared shape brush. The curve tool alone uses
// the two-argument Init and SetPicture instead of SetG.
struct FiveTools {
  FiveTools() {
    curve.Init(shapeBrush, false);
    curve.SetPicture(doc);
    freeHand.Init(shapeBrush);
    freeHand.SetG(doc);
    oval.Init(shapeBrush);
    oval.SetG(doc);
    rect.Init(shapeBrush);
    rect.SetG(doc);
    roundRect.Init(shapeBrush);
    roundRect.SetG(doc);
  }

  // In the window's order.
  std::vector<ShapeToolEngine*> All() { return {&curve, &freeHand, &oval, &rect, &roundRect}; }

  std::shared_ptr<TesselPicture> doc = std::make_shared<TesselPicture>(8, 6, 72, "Tools");
  std::shared_ptr<mBrush> shapeBrush = std::make_shared<mBrush>();
  mCurveDrawEngine curve;
  mFreeDrawEngine freeHand;
  mOvalDrawEngine oval;
  mRectDrawEngine rect;
  mRoundRectDrawEngine roundRect;
};

// Each tool is reached only through its ShapeToolEngine pointer. It starts with the shared shape
// brush as its endImage, and SetBrush swaps that for the selection brush.
TEST(ShapeToolEngine, TheWindowsBrushAndModeReachEveryTool) {
  FiveTools tools;
  auto selection = std::make_shared<mBrush>();
  for (ShapeToolEngine* tool : tools.All()) {
    EXPECT_EQ(tool->endImage, tools.shapeBrush);
    tool->SetSelecting(true);
    tool->SetBrush(selection);
    EXPECT_TRUE(tool->selecting);
    EXPECT_EQ(tool->endImage, selection);
  }
}

TEST(ShapeToolEngine, OnlyTheRectanglesAndFreeHandSetTheSurfacePen) {
  FiveTools tools;
  // The pen is the canvas's own graphics, which all five tools share through the one document.
  Graphics& pen = tools.doc->GetCanvas()->GetGraphics();
  const struct {
    ShapeToolEngine* tool;
    bool setsPen;
  } cases[] = {{&tools.curve, false},
               {&tools.freeHand, true},
               {&tools.oval, false},
               {&tools.rect, true},
               {&tools.roundRect, true}};
  for (const auto& c : cases) {
    // The pen is reset to black before each tool, so a green left by one tool cannot pass for the
    // next tool's answer. Curve and oval must leave it black.
    pen.ForeColor = kBlack;
    c.tool->SetBorderColor(kGreen);
    EXPECT_EQ(pen.ForeColor == kGreen, c.setsPen);
  }
}

}  // namespace
}  // namespace tessel
