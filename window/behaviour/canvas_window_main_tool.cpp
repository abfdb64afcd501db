#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
#include "window/behaviour/keyword_buttons.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"

// Switching the main tool: which engine gets the view's presses, what the tool panel
// shows, which brush the shape engines paint with, and the old-renderer switch.

namespace tessel {

namespace {

using namespace ToolKeywords;

int LeftOf(const Control& c) { return c.Bounds().left; }

void MoveTo(Control& c, int left, int top) {
  const PixelRect b = c.Bounds();
  c.SetBounds(left, top, b.width, b.height);
}

// Where a control out of use is parked: beyond the right edge of a window that wide.
int Parked(int width) { return width + 100; }

// The settings group and the marker box share one place: in, when parked, takes
// out's place and out is parked.
void PanelSwap(Control& in, Control& out, int width) {
  if (width < LeftOf(in)) {
    MoveTo(in, LeftOf(out), in.Bounds().top);
    MoveTo(out, Parked(width), out.Bounds().top);
  }
}

// The two repeat buttons share one place too: when out stands in the window, in
// takes its place (shown or hidden as visibility says, unchanged when negative)
// and out is parked.
void RepeatSwap(Control& in, Control& out, int visibility, int width) {
  if (LeftOf(out) < width) {
    MoveTo(in, LeftOf(out), in.Bounds().top);
    if (visibility >= 0) in.SetVisible(visibility != 0);
    MoveTo(in, LeftOf(in), out.Bounds().top);
    MoveTo(out, Parked(width), out.Bounds().top);
  }
}

// Shows the figure buttons and presses the one of the figure in force.
void PressFigure(const KeywordButtons& buttons, const std::string& figure) {
  ShowAll(buttons, true);
  if (auto button = ButtonOf(buttons, kDrawKinds, figure)) button->Click();
}

// Which of the outline and fill, colour source and transparency source buttons show.
void ShowSettings(class CanvasWindow& w, bool outlines, bool colours, bool transparencies) {
  for (std::size_t i = 0; i < 3; ++i) {
    w.outlinefillbtn[i]->SetVisible(outlines);
    w.colortypebtn[i]->SetVisible(colours);
    w.transparencytypebtn[i]->SetVisible(transparencies);
  }
}

// The stroke tools' panel: no figure, line or open/closed buttons, the settings
// group in the marker box's place; the outline and colour buttons only when asked.
void ShowStrokePanel(class CanvasWindow& w, bool outlinesAndColours) {
  ShowAll(w.drawtypebtn, false);
  ShowAll(w.linetypebtn, false);
  ShowSettings(w, outlinesAndColours, outlinesAndColours, true);
  w.openclosedbtn->SetVisible(false);
  PanelSwap(*w.BrushToolsGroup, *w.MarkerBox, w.Bounds().width);
  w.BrushToolsGroup->SetVisible(true);
}

}  // namespace

void CanvasWindow::maintoolbtn_Clicked() {
  if (auto tool = KindAt(kMainTools, RaisingIndex())) MainToolClicked(std::string(*tool));
}

void CanvasWindow::MainToolClicked(const std::string& tool) {
  const std::string previous = mainTool;

  // Leave the previous tool. A curve figure under way ends with it: its preview
  // would otherwise stay in the picture under the next tool's strokes.
  DiscardFigure();
  DeselectKind(maintoolbtn, kMainTools, previous);
  if (previous == ToolKeywords::kSmear) ColorChanged(lastColor);
  if (previous == ToolKeywords::kMarker && thePicture) thePicture->SetAuxiliaryLayerOn(false);

  using Choose = void (CanvasWindow::*)(const std::string& previous);
  const std::pair<std::string_view, Choose> kChoices[] = {
      {kPen, &CanvasWindow::PenChosen},       {kScissors, &CanvasWindow::ScissorsChosen},
      {kBrush, &CanvasWindow::BrushChosen},   {kSmear, &CanvasWindow::SmearChosen},
      {kMarker, &CanvasWindow::MarkerChosen},
  };
  for (const auto& [keyword, choose] : kChoices)
    if (tool == keyword) (this->*choose)(previous);

  mainTool = tool;
  const bool oldRenderer = currentTool.get() == SmearTool.get() ||
                           (currentTool.get() == BrushTool.get() && outlineAndFillType == ToolKeywords::kFill);
  SetOldRenderer(oldRenderer);
}

void CanvasWindow::PenChosen(const std::string& previous) {
  if (previous != ToolKeywords::kScissors) PressFigure(drawtypebtn, drawtooltype);
  ShowSettings(*this, true, true, true);
  BrushToolsGroup->SetVisible(false);
  RepeatSwap(*RepeatLastBtn, *RepeatStrokeBtn, 1, Bounds().width);
  // Shown also where no swap happened: the selection tool leaves it in place hidden.
  RepeatLastBtn->SetVisible(true);
  maskbtn->SetVisible(true);
  SetSelecting(false);
  SetBrush(theBigShape);
}

void CanvasWindow::ScissorsChosen(const std::string& previous) {
  if (previous != ToolKeywords::kPen) PressFigure(drawtypebtn, drawtooltype);
  openclosedbtn->SetVisible(false);
  ShowSettings(*this, false, false, false);
  RepeatSwap(*RepeatLastBtn, *RepeatStrokeBtn, 0, Bounds().width);
  BrushToolsGroup->SetVisible(false);
  maskbtn->SetVisible(false);
  SetSelecting(true);
  SetBrush(theSelectionBrush);
}

void CanvasWindow::BrushChosen(const std::string&) {
  ShowStrokePanel(*this, true);
  RepeatSwap(*RepeatStrokeBtn, *RepeatLastBtn, -1, Bounds().width);
  maskbtn->SetVisible(true);
  currentTool = BrushTool;
}

void CanvasWindow::SmearChosen(const std::string&) {
  ShowStrokePanel(*this, false);
  lastColor = ColorControl->GetCurrentObject();
  maskbtn->SetVisible(false);
  currentTool = SmearTool;
}

void CanvasWindow::MarkerChosen(const std::string&) {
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
  PanelSwap(*MarkerBox, *BrushToolsGroup, Bounds().width);
  maskbtn->SetVisible(false);
  if (thePicture) thePicture->SetAuxiliaryLayerOn(true);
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
  if (i == 1) ShapeTypeClicked(ToolKeywords::kBitmap);
}

void CanvasWindow::ShapeTypeClicked(const std::string& kind) {
  if (shapeType == ToolKeywords::kVector) shapetypebtn[0]->Deselect();
  if (shapeType == ToolKeywords::kBitmap) shapetypebtn[1]->Deselect();
  shapeType = kind;
  class App* app = App();
  if (app && kind == ToolKeywords::kVector) ShapeControl->SetList(app->shapes);
  // The bitmap shapes are an empty list until something fills it.
  if (app && kind == ToolKeywords::kBitmap) ShapeControl->SetList(app->pictureshapes);
  ShapeControl->SetCurrent(ShapeControl->GetCurrent());
}

}  // namespace tessel
