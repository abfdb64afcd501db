/*
 * Checks that the window's form sends each control and engine event to its overridable handler
 * method, and that the raising element's index and control can be read inside the handler but not
 * after it returns. It also checks that the window's own state fields are still empty after the
 * controls are made, and that the mask button flips its value on each push. A recording subclass
 * overrides the handlers and logs one string per call. Each test calls Layout and then
 * CreateControls before it raises any event.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/m_rect.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/text_field.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/strokes/m_smear_paint_engine.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

// Stands in for the window's behaviour and notes what reaches it, with the element
// that raised it.
class RecordingWindow : public CanvasWindow {
 public:
  // One entry per handler call, in the order the events were raised, so the final comparison
  // checks both routing and order.
  std::vector<std::string> seen;

  // Each entry ends with the raising element's index, plus " no control" when no control raised
  // it. The expected list shows engine events logged with kNoIndex and that suffix.
  void Note(const std::string& what) {
    seen.push_back(what + " " + std::to_string(RaisingIndex()) + (RaisingControl() ? "" : " no control"));
  }
  void MagBtn_Action() override { Note("MagBtn_Action"); }
  // Returns false, and the mouse handler below returns true, so the test can see that the
  // control's KeyDown and MouseDown pass the handler's result back to their caller.
  bool RndColor_KeyDown(const std::string& key) override {
    Note("RndColor_KeyDown " + key);
    return false;
  }
  bool TwoColorSelector_MouseDown(std::int32_t x, std::int32_t y) override {
    Note("TwoColorSelector_MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  void maintoolbtn_Clicked() override { Note("maintoolbtn_Clicked"); }
  // Logs the rect's width as an int, so the 9 by 9 rect raised below logs 9, together with the
  // moved flag.
  void BrushTool_NewStroke(const mRect& r, bool moved) override {
    Note("BrushTool_NewStroke " + std::to_string(static_cast<int>(r.w)) + (moved ? " moved" : " still"));
  }
  void FreeTool_NewSelection() override { Note("FreeTool_NewSelection"); }
  // Catches the smear and marker engines' NewStroke, which have no handler overridden here.
  void StrokeFinished(const mRect& r) override { Note("StrokeFinished " + std::to_string(static_cast<int>(r.w))); }
};

TEST(CanvasWindowEvents, EachReachesItsMethodWithTheRaisingElementAtHand) {
  auto w = std::make_shared<RecordingWindow>();
  w->Layout();
  w->CreateControls();

  // Each array gets a different index (3, 1, 0, 2), so each log entry shows which element raised
  // it.
  w->MagBtn[3]->Push();
  EXPECT_FALSE(w->RndColor[1]->KeyDown("7"));
  EXPECT_TRUE(w->TwoColorSelector[0]->MouseDown(4, 5));
  w->maintoolbtn[2]->Click();
  w->BrushTool->NewStroke(mRect{0, 0, 9, 9}, true);
  w->FreeTool->NewSelection();
  w->SmearTool->NewStroke(mRect{0, 0, 5, 5});
  w->MarkerTool->NewStroke(mRect{0, 0, 7, 7});

  const std::vector<std::string> expected = {
      "MagBtn_Action 3",
      "RndColor_KeyDown 7 1",
      "TwoColorSelector_MouseDown 4,5 0",
      "maintoolbtn_Clicked 2",
      "BrushTool_NewStroke 9 moved " + std::to_string(kNoIndex) + " no control",
      "FreeTool_NewSelection " + std::to_string(kNoIndex) + " no control",
      // The stroke engines without a handler of their own finish through the one.
      "StrokeFinished 5 " + std::to_string(kNoIndex) + " no control",
      "StrokeFinished 7 " + std::to_string(kNoIndex) + " no control",
  };
  EXPECT_EQ(w->seen, expected);
  // Only while the handler runs.
  EXPECT_EQ(w->RaisingControl(), nullptr);
}

// Reads the window's own state.
class FreshWindow : public CanvasWindow {
 public:
  using CanvasWindow::colorType;
  using CanvasWindow::currentTool;
  using CanvasWindow::magnification;
  using CanvasWindow::mainTool;
  using CanvasWindow::shapesToAddToLayer;
};

// FreshWindow only exposes the protected fields. Making the controls alone must not set a tool, a
// colour type, a magnification or queued shapes.
TEST(CanvasWindowProperties, StartEmptyBeforeTheWindowOpens) {
  auto w = std::make_shared<FreshWindow>();
  w->Layout();
  w->CreateControls();
  EXPECT_EQ(w->currentTool, nullptr);
  EXPECT_EQ(w->mainTool, "");
  EXPECT_EQ(w->colorType, "");
  EXPECT_TRUE(w->shapesToAddToLayer.empty());
  EXPECT_EQ(w->magnification, 0.0);
  EXPECT_FALSE(w->indicatorVisible);
}

TEST(CanvasWindowEvents, TheMaskButtonToggles) {
  auto w = std::make_shared<RecordingWindow>();
  w->Layout();
  w->CreateControls();
  // The button starts off, and each push flips it.
  EXPECT_FALSE(w->maskbtn->Value());
  w->maskbtn->Push();
  EXPECT_TRUE(w->maskbtn->Value());
  w->maskbtn->Push();
  EXPECT_FALSE(w->maskbtn->Value());
}

}  // namespace
}  // namespace tessel
