/*
 * Maps each control event's method name to a pointer to the CanvasWindow method of that name, and
 * looks names up in that fixed table. The HANDLER macro builds each key from the same token that
 * names the method, so a key cannot differ from its method. FindHandler scans the rows in order
 * and returns the address of the stored Handler variant. The caller then uses whichever
 * alternative holds the method's signature.
 */
#include "window/form/canvas_window_handlers.h"

#include <array>
#include <utility>

#include "window/form/canvas_window.h"

// Every control event the document window handles, by the name of its method: the
// control's name and the event's, joined by an underscore. The form binds an event
// of a control exactly when its method stands here.

namespace tessel::form {
namespace {

// #m turns the token into its text, so HANDLER(MagBtn_Action) pairs "MagBtn_Action" with
// &CanvasWindow::MagBtn_Action. The pair's Handler type picks the variant alternative that matches
// the method's signature. A method whose signature is not one of the alternatives does not compile
// here.
#define HANDLER(m) std::pair<std::string_view, Handler>(#m, &CanvasWindow::m)

// The array's element type and length are deduced from the initializers, so adding a row needs no
// other declaration change. Row order matters only to the scan: if a name appeared twice, the
// later row could never be found.
const std::array kHandlers = {
    HANDLER(shapesizebtn_Action),
    HANDLER(shaperotationbtn_Action),
    HANDLER(Slider_ShapeRotation_Dragging),
    HANDLER(Slider_ShapeRotation_ValueChanged),
    HANDLER(Slider_ShapeSize_Dragging),
    HANDLER(Slider_ShapeSize_ValueChanged),
    HANDLER(Slider_Step_Dragging),
    HANDLER(Slider_Step_ValueChanged),
    HANDLER(fliphorizontalbtn_Action),
    HANDLER(flipverticalbtn_Action),
    HANDLER(CheckBox1_Action),
    HANDLER(RndRotation_TextChange),
    HANDLER(CheckBox2_Action),
    HANDLER(RndSize_TextChange),
    HANDLER(CheckBox3_Action),
    HANDLER(RndPosition_KeyDown),
    HANDLER(CheckBox4_Action),
    HANDLER(RndColor_KeyDown),
    HANDLER(CheckBox5_Action),
    HANDLER(RndShape_KeyDown),
    HANDLER(MagBtn_Action),
    HANDLER(CurrentColorBox_Paint),
    HANDLER(CurrentColorBox_MouseDown),
    HANDLER(CurrentColorBox_MouseUp),
    HANDLER(CurrentShapeBox_Paint),
    HANDLER(CurrentTextureBox_Paint),
    HANDLER(CurrentTextureBox_MouseDown),
    HANDLER(CurrentTextureBox_MouseUp),
    HANDLER(CurrentTransparencyBox_Paint),
    HANDLER(CurrentTransparencyBox_MouseUp),
    HANDLER(CurrentTransparencyBox_MouseDown),
    HANDLER(linesizeBtn_Action),
    HANDLER(LineColorChooser_MouseUp),
    HANDLER(LineColorChooser_MouseDown),
    HANDLER(RepeatLastBtn_Action),
    HANDLER(TwoColorSelector_MouseUp),
    HANDLER(TwoColorSelector_MouseDown),
    HANDLER(maintoolbtn_Clicked),
    HANDLER(maskbtn_Action),
    HANDLER(colortypebtn_Clicked),
    HANDLER(transparencytypebtn_Clicked),
    HANDLER(outlinefillbtn_Clicked),
    HANDLER(openclosedbtn_Paint),
    HANDLER(openclosedbtn_MouseDown),
    HANDLER(openclosedbtn_MouseUp),
    HANDLER(drawtypebtn_Clicked),
    HANDLER(linetypebtn_Clicked),
    HANDLER(TextureControl_ItemClicked),
    HANDLER(ShapeControl_ItemClicked),
    HANDLER(ColorControl_ItemClicked),
    HANDLER(NewCurveTool_RefreshThisRect),
    HANDLER(NewCurveTool_NewShape),
    HANDLER(NewCurveTool_NewSelection),
    HANDLER(BrushTool_UpdateDisplay),
    HANDLER(BrushTool_NewStroke),
    HANDLER(OvalTool_UpdateDisplay),
    HANDLER(OvalTool_NewShape),
    HANDLER(OvalTool_NewSelection),
    HANDLER(SmearTool_UpdateDisplay),
    HANDLER(SmearTool_NewStroke),
    HANDLER(RoundRectTool_UpdateDisplay),
    HANDLER(RoundRectTool_NewShape),
    HANDLER(RoundRectTool_NewSelection),
    HANDLER(RectTool_UpdateDisplay),
    HANDLER(RectTool_NewShape),
    HANDLER(RectTool_NewSelection),
    HANDLER(FreeTool_UpdateDisplay),
    HANDLER(FreeTool_NewShape),
    HANDLER(FreeTool_NewSelection),
    HANDLER(renderer_NewMouseDown),
    HANDLER(renderer_NewMouseDrag),
    HANDLER(renderer_NewMouseUp),
    HANDLER(renderer_ColorPicked),
    HANDLER(RepeatStrokeBtn_Action),
    HANDLER(TransparencyControl_ItemClicked),
    HANDLER(PictureControl_ItemClicked),
    HANDLER(LayerControl_ItemClicked),
    HANDLER(BrushControl_ItemClicked),
    HANDLER(MarkerTool_UpdateDisplay),
    HANDLER(MarkerTool_NewStroke),
    HANDLER(markersizeslider_Dragging),
    HANDLER(markersizeslider_ValueChanged),
    HANDLER(shapetypebtn_Clicked),
};

#undef HANDLER

// Pins the row count, so adding or dropping a handler without updating this number stops the
// build.
static_assert(kHandlers.size() == 83);

}  // namespace

// The lookup compares whole names exactly, with letter case significant. "MagBtn_action" finds
// nothing and gives null. The returned pointer points into the static table, so it stays valid for
// the life of the program.
const Handler* FindHandler(std::string_view name) {
  for (const auto& [n, h] : kHandlers) {
    if (n == name) return &h;
  }
  return nullptr;
}

}  // namespace tessel::form
