/*
 * Checks that DispatchToTool forwards mouse calls to the current tool. A recording tool logs each
 * call as text, and a scripted responder counts beeps. A press on a visible surface reaches the
 * tool with its points unchanged, even outside the 8 × 6 document. On a hidden current layer the
 * press beeps once and no call arrives. With a null document or a null tool nothing happens.
 */
#include "tools/tool_dispatch.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/tessel_picture.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "tools/i_drawing_tool.h"

namespace tessel {
namespace {

// Writes down every call it gets.
class RecordingTool : public iDrawingTool {
 public:
  void MouseDown(std::int32_t x, std::int32_t y) override { Note("down", x, y); }
  void MouseDrag(std::int32_t x, std::int32_t y) override { Note("drag", x, y); }
  void MouseUp(std::int32_t x, std::int32_t y) override { Note("up", x, y); }
  std::vector<std::string> calls;

 private:
  void Note(const char* what, std::int32_t x, std::int32_t y) {
    // Gives text such as "down 1,2", the form the expected vectors use.
    calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_shared<TesselPicture>(8, 6, 72, "Test");
    ASSERT_FALSE(doc->geterror());
  }
  // A whole press: down, two drags and up.
  void Press(const TesselPicture* shown) {
    DispatchToTool(shown, &tool, ToolCall::MouseDown, {1, 2});
    // Points left of and below the 8 × 6 document show that dispatch does not clip.
    DispatchToTool(shown, &tool, ToolCall::MouseDrag, {-3, 2});
    DispatchToTool(shown, &tool, ToolCall::MouseDrag, {9, 7});
    DispatchToTool(shown, &tool, ToolCall::MouseUp, {9, 7});
  }
  void AddLayer(bool visible) {
    auto layer = mLayer::New(8, 6, 4);
    ASSERT_TRUE(layer);
    layer->SetVisible(visible);
    doc->layers.push_back(layer);
    // Makes the new layer current, so the dispatch checks its visibility.
    doc->SelectLayer(doc->getnumoflayers());
  }

  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  // Declared after script so it is built from an initialised pointer; while the fixture lives,
  // beeps land in script.
  ResponderScope scope{script};
  std::shared_ptr<TesselPicture> doc;
  RecordingTool tool;
};

TEST_F(Dispatch, VisibleSurfaceGetsEveryCallInPicturePixelsEvenOutsideTheDocument) {
  const std::vector<std::string> expected = {"down 1,2", "drag -3,2", "drag 9,7", "up 9,7"};
  Press(doc.get());
  EXPECT_EQ(tool.calls, expected);
  tool.calls.clear();
  AddLayer(true);
  Press(doc.get());
  EXPECT_EQ(tool.calls, expected);
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(Dispatch, HiddenLayerBeepsOnThePressAndDropsTheRest) {
  AddLayer(false);
  Press(doc.get());
  EXPECT_TRUE(tool.calls.empty());
  // One beep for the press; the drags and the release stay silent.
  EXPECT_EQ(script->Beeps(), 1);
  // Back on the background, which always counts as visible.
  doc->SelectLayer(0);
  Press(doc.get());
  EXPECT_EQ(tool.calls.size(), 4u);
  EXPECT_EQ(script->Beeps(), 1);
}

TEST_F(Dispatch, NoDocumentReachesNoToolAndDoesNotBeep) {
  Press(nullptr);
  EXPECT_TRUE(tool.calls.empty());
  EXPECT_EQ(script->Beeps(), 0);
  // No current tool: nothing to call, and no harm.
  DispatchToTool(doc.get(), nullptr, ToolCall::MouseDown, {1, 1});
}

}  // namespace
}  // namespace tessel
