#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/group_box.h"
#include "platform/windows/static_text.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/strokes/m_smear_paint_engine.h"
#include "window/form/canvas_window.h"

// Switching the main tool: which engine gets the view's presses, what the tool panel
// shows, which brush the shape engines paint with, and the old-renderer switch.

namespace tessel {

namespace {

using namespace ToolKeywords;

template <class Buttons>
void ShowAll(const Buttons& buttons, bool visible) {
  for (const auto& button : buttons) button->SetVisible(visible);
}

int LeftOf(const Control& c) { return c.Bounds().left; }

void MoveTo(Control& c, int left, int top) {
  const PixelRect b = c.Bounds();
  c.SetBounds(left, top, b.width, b.height);
}

}  // namespace

void CanvasWindow::maintoolbtn_Clicked() {
  if (auto tool = KindAt(kMainTools, RaisingIndex())) MainToolClicked(std::string(*tool));
}

void CanvasWindow::MainToolClicked(const std::string& tool) {
  const std::string previous = mainTool;
  const int width = Bounds().width;
  const int parked = width + 100;

  // Leave the previous tool. A curve figure under way ends with it: its preview
  // would otherwise stay in the picture under the next tool's strokes.
  DiscardFigure();
  if (auto button = IndexOf(kMainTools, previous)) maintoolbtn[*button]->Deselect();
  if (previous == ToolKeywords::kSmear) ColorChanged(lastColor);
  if (previous == ToolKeywords::kMarker && thePicture) thePicture->SetAuxiliaryLayerOn(false);

  // The settings group and the marker box share one place, as do the two repeat
  // buttons; the one not in use is parked beyond the right edge.
  const auto panelSwap = [&](Control& in, Control& out) {
    if (width < LeftOf(in)) {
      MoveTo(in, LeftOf(out), in.Bounds().top);
      MoveTo(out, parked, out.Bounds().top);
    }
  };
  const auto repeatSwap = [&](Control& in, Control& out, int visibility) {
    if (LeftOf(out) < width) {
      MoveTo(in, LeftOf(out), in.Bounds().top);
      if (visibility >= 0) in.SetVisible(visibility != 0);
      MoveTo(in, LeftOf(in), out.Bounds().top);
      MoveTo(out, parked, out.Bounds().top);
    }
  };
  const auto pressShapeKind = [&] {
    ShowAll(drawtypebtn, true);
    if (auto kind = IndexOf(kDrawKinds, drawtooltype)) drawtypebtn[*kind]->Click();
  };
  const auto showSettings = [&](bool outlines, bool colours, bool transparencies) {
    for (std::size_t i = 0; i < 3; ++i) {
      outlinefillbtn[i]->SetVisible(outlines);
      colortypebtn[i]->SetVisible(colours);
      transparencytypebtn[i]->SetVisible(transparencies);
    }
  };

  if (tool == ToolKeywords::kPen) {
    if (previous != ToolKeywords::kScissors) pressShapeKind();
    showSettings(true, true, true);
    BrushToolsGroup->SetVisible(false);
    repeatSwap(*RepeatLastBtn, *RepeatStrokeBtn, 1);
    // Shown also where no swap happened: the selection tool leaves it in place hidden.
    RepeatLastBtn->SetVisible(true);
    maskbtn->SetVisible(true);
    SetSelecting(false);
    SetBrush(theBigShape);
  } else if (tool == ToolKeywords::kScissors) {
    if (previous != ToolKeywords::kPen) pressShapeKind();
    openclosedbtn->SetVisible(false);
    showSettings(false, false, false);
    repeatSwap(*RepeatLastBtn, *RepeatStrokeBtn, 0);
    BrushToolsGroup->SetVisible(false);
    maskbtn->SetVisible(false);
    SetSelecting(true);
    SetBrush(theSelectionBrush);
  } else if (tool == ToolKeywords::kBrush) {
    ShowAll(drawtypebtn, false);
    ShowAll(linetypebtn, false);
    showSettings(true, true, true);
    openclosedbtn->SetVisible(false);
    panelSwap(*BrushToolsGroup, *MarkerBox);
    BrushToolsGroup->SetVisible(true);
    repeatSwap(*RepeatStrokeBtn, *RepeatLastBtn, -1);
    maskbtn->SetVisible(true);
    currentTool = BrushTool;
  } else if (tool == ToolKeywords::kSmear) {
    ShowAll(drawtypebtn, false);
    ShowAll(linetypebtn, false);
    showSettings(false, false, true);
    openclosedbtn->SetVisible(false);
    panelSwap(*BrushToolsGroup, *MarkerBox);
    BrushToolsGroup->SetVisible(true);
    lastColor = ColorControl->GetCurrentObject();
    maskbtn->SetVisible(false);
    currentTool = SmearTool;
  } else if (tool == ToolKeywords::kMarker) {
    currentTool = MarkerTool;
    ShowAll(drawtypebtn, false);
    ShowAll(linetypebtn, false);
    ShowAll(outlinefillbtn, false);
    // The marker takes only flat colours and opacities.
    if (colorType != ToolKeywords::kFlat) colortypebtn[2]->Click();
    colortypebtn[0]->SetVisible(false);
    colortypebtn[1]->SetVisible(false);
    colortypebtn[2]->SetVisible(true);
    if (transparencyType != ToolKeywords::kFlat) transparencytypebtn[2]->Click();
    transparencytypebtn[0]->SetVisible(false);
    transparencytypebtn[1]->SetVisible(false);
    transparencytypebtn[2]->SetVisible(true);
    openclosedbtn->SetVisible(false);
    MarkerTool->SetSize(markerSize);
    panelSwap(*MarkerBox, *BrushToolsGroup);
    maskbtn->SetVisible(false);
    if (thePicture) thePicture->SetAuxiliaryLayerOn(true);
  }

  mainTool = tool;
  const bool oldRenderer = currentTool.get() == SmearTool.get() ||
                           (currentTool.get() == BrushTool.get() && outlineAndFillType == ToolKeywords::kFill);
  SetOldRenderer(oldRenderer);
}

void CanvasWindow::SetSelecting(bool on) {
  ForEachEngine<kShapeEngines>([on](auto& e) { e.SetSelecting(on); });
}

void CanvasWindow::SetBrush(const std::shared_ptr<mBrush>& b) {
  ForEachEngine<kShapeEngines>([&b](auto& e) { e.SetBrush(b); });
}

void CanvasWindow::SetShapesOrigin(const std::shared_ptr<mMaterialList>& l) { shapesOrigin = l; }

void CanvasWindow::ToggleMaterialControlsVisibility(bool colors, bool shapes, bool textures, bool transparencies) {
  ColorControl->SetVisible(colors);
  ColorNumber->SetVisible(colors);
  ShapeControl->SetVisible(shapes);
  ShapeNumber->SetVisible(shapes);
  TextureControl->SetVisible(textures);
  TextureNumber->SetVisible(textures);
  TransparencyControl->SetVisible(transparencies);
  TransparencyNumber->SetVisible(transparencies);
}

void CanvasWindow::shapetypebtn_Clicked() {
  const std::int32_t i = RaisingIndex();
  if (i == 0) ShapeTypeClicked(ToolKeywords::kVector);
  if (i == 1) ShapeTypeClicked("bitmap");
}

void CanvasWindow::ShapeTypeClicked(const std::string& kind) {
  if (shapeType == ToolKeywords::kVector) shapetypebtn[0]->Deselect();
  if (shapeType == "bitmap") shapetypebtn[1]->Deselect();
  shapeType = kind;
  class App* app = App();
  if (app && kind == ToolKeywords::kVector) ShapeControl->SetList(app->shapes);
  // The bitmap shapes are an empty list until something fills it.
  if (app && kind == "bitmap") ShapeControl->SetList(app->pictureshapes);
  ShapeControl->SetCurrent(ShapeControl->GetCurrent());
}

}  // namespace tessel
