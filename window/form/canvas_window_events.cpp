/*
 * A static table of event bindings, handed out as a span, through which the document window's
 * events are wired. Each On<member, event, handler> entry pairs a window member, either a control
 * or a drawing-tool engine, with one event of that member's class and the window method that
 * handles it. CanvasWindowForm::BindEvents walks the whole table for every row it builds, right
 * after the control is registered and given its values. It keeps each entry whose names() matches
 * the row's member, calls bind with the window and the row's index, and counts the binding in the
 * window's control list. An engine's entries are reached even when the form has no row for it,
 * because MakeEnginesWithoutRow builds that engine through the same builder. A control member with
 * no row gets no bindings at all.
 */
#include <array>

#include "materials/m_material_control.h"
#include "materials/m_slider2.h"
#include "materials/m_user_interface_icon.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/check_box.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/text_field.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window.h"
#include "window/form/canvas_window_engines.h"
#include "window/form/event_binding.h"

// Every control event the document window handles: the control (for an array, each
// of its elements), the event, and the window method it reaches. The form binds an
// event exactly when its row stands here. An engine's report that carries nothing
// more than a rectangle, or nothing, goes straight to what it means: UpdateRenderer,
// StrokeFinished, ShapeFinished, NewSelection.

namespace tessel::form {
namespace {

using W = class CanvasWindow;

// The array's element type is deduced from its entries, and CanvasWindowEvents turns it into a
// span<const EventBinding>, so every On<...> must produce exactly an EventBinding. Entries that
// share a member are bound in table order; openclosedbtn, for example, gets Paint, then MouseDown,
// then MouseUp. The binding takes the row's index, so for an array member each element's own row
// binds its entries under that element's index. Several engines report to one shared handler:
// UpdateRenderer, ShapeFinished, StrokeFinished and NewSelection each take more than one engine's
// events. A change to such a handler therefore reaches every engine listed against it. Handling a
// new event needs only a new entry here, since the builder checks every entry for each row. A
// member that appears in no entry gets no events bound.
const std::array kEvents = {
    On<&W::shapesizebtn, &BevelButton::Action, &W::shapesizebtn_Action>,
    On<&W::shaperotationbtn, &BevelButton::Action, &W::shaperotationbtn_Action>,
    On<&W::Slider_ShapeRotation, &mSlider2::Dragging, &W::Slider_ShapeRotation_Dragging>,
    On<&W::Slider_ShapeRotation, &mSlider2::ValueChanged, &W::Slider_ShapeRotation_ValueChanged>,
    On<&W::Slider_ShapeSize, &mSlider2::Dragging, &W::Slider_ShapeSize_Dragging>,
    On<&W::Slider_ShapeSize, &mSlider2::ValueChanged, &W::Slider_ShapeSize_ValueChanged>,
    On<&W::Slider_Step, &mSlider2::Dragging, &W::Slider_Step_Dragging>,
    On<&W::Slider_Step, &mSlider2::ValueChanged, &W::Slider_Step_ValueChanged>,
    On<&W::fliphorizontalbtn, &BevelButton::Action, &W::fliphorizontalbtn_Action>,
    On<&W::flipverticalbtn, &BevelButton::Action, &W::flipverticalbtn_Action>,
    On<&W::CheckBox1, &CheckBox::Action, &W::CheckBox1_Action>,
    On<&W::RndRotation, &TextField::TextChange, &W::RndRotation_TextChange>,
    On<&W::CheckBox2, &CheckBox::Action, &W::CheckBox2_Action>,
    On<&W::RndSize, &TextField::TextChange, &W::RndSize_TextChange>,
    On<&W::CheckBox3, &CheckBox::Action, &W::CheckBox3_Action>,
    On<&W::RndPosition, &TextField::KeyDown, &W::RndPosition_KeyDown>,
    On<&W::CheckBox4, &CheckBox::Action, &W::CheckBox4_Action>,
    On<&W::RndColor, &TextField::KeyDown, &W::RndColor_KeyDown>,
    On<&W::CheckBox5, &CheckBox::Action, &W::CheckBox5_Action>,
    On<&W::RndShape, &TextField::KeyDown, &W::RndShape_KeyDown>,
    On<&W::MagBtn, &BevelButton::Action, &W::MagBtn_Action>,
    On<&W::CurrentColorBox, &Canvas::Paint, &W::CurrentColorBox_Paint>,
    On<&W::CurrentColorBox, &Canvas::MouseDown, &W::CurrentColorBox_MouseDown>,
    On<&W::CurrentColorBox, &Canvas::MouseUp, &W::CurrentColorBox_MouseUp>,
    On<&W::CurrentShapeBox, &Canvas::Paint, &W::CurrentShapeBox_Paint>,
    On<&W::CurrentTextureBox, &Canvas::Paint, &W::CurrentTextureBox_Paint>,
    On<&W::CurrentTextureBox, &Canvas::MouseDown, &W::CurrentTextureBox_MouseDown>,
    On<&W::CurrentTextureBox, &Canvas::MouseUp, &W::CurrentTextureBox_MouseUp>,
    On<&W::CurrentTransparencyBox, &Canvas::Paint, &W::CurrentTransparencyBox_Paint>,
    On<&W::CurrentTransparencyBox, &Canvas::MouseUp, &W::CurrentTransparencyBox_MouseUp>,
    On<&W::CurrentTransparencyBox, &Canvas::MouseDown, &W::CurrentTransparencyBox_MouseDown>,
    On<&W::linesizeBtn, &BevelButton::Action, &W::linesizeBtn_Action>,
    On<&W::LineColorChooser, &Rectangle::MouseUp, &W::LineColorChooser_MouseUp>,
    On<&W::LineColorChooser, &Rectangle::MouseDown, &W::LineColorChooser_MouseDown>,
    On<&W::RepeatLastBtn, &BevelButton::Action, &W::RepeatLastBtn_Action>,
    On<&W::TwoColorSelector, &Rectangle::MouseUp, &W::TwoColorSelector_MouseUp>,
    On<&W::TwoColorSelector, &Rectangle::MouseDown, &W::TwoColorSelector_MouseDown>,
    On<&W::maintoolbtn, &mUserInterfaceIcon::Clicked, &W::maintoolbtn_Clicked>,
    On<&W::maskbtn, &BevelButton::Action, &W::maskbtn_Action>,
    On<&W::colortypebtn, &mUserInterfaceIcon::Clicked, &W::colortypebtn_Clicked>,
    On<&W::transparencytypebtn, &mUserInterfaceIcon::Clicked, &W::transparencytypebtn_Clicked>,
    On<&W::outlinefillbtn, &mUserInterfaceIcon::Clicked, &W::outlinefillbtn_Clicked>,
    On<&W::openclosedbtn, &Canvas::Paint, &W::openclosedbtn_Paint>,
    On<&W::openclosedbtn, &Canvas::MouseDown, &W::openclosedbtn_MouseDown>,
    On<&W::openclosedbtn, &Canvas::MouseUp, &W::openclosedbtn_MouseUp>,
    On<&W::drawtypebtn, &mUserInterfaceIcon::Clicked, &W::drawtypebtn_Clicked>,
    On<&W::linetypebtn, &mUserInterfaceIcon::Clicked, &W::linetypebtn_Clicked>,
    On<&W::TextureControl, &mMaterialControl::ItemClicked, &W::TextureControl_ItemClicked>,
    On<&W::ShapeControl, &mMaterialControl::ItemClicked, &W::ShapeControl_ItemClicked>,
    On<&W::ColorControl, &mMaterialControl::ItemClicked, &W::ColorControl_ItemClicked>,
    On<&W::NewCurveTool, &mCurveDrawEngine::RefreshThisRect, &W::UpdateRenderer>,
    On<&W::NewCurveTool, &mCurveDrawEngine::NewShape, &W::NewCurveTool_NewShape>,
    On<&W::NewCurveTool, &mCurveDrawEngine::NewSelection, &W::NewSelection>,
    On<&W::BrushTool, &mBrushPaintEngine::UpdateDisplay, &W::BrushTool_UpdateDisplay>,
    On<&W::BrushTool, &mBrushPaintEngine::NewStroke, &W::BrushTool_NewStroke>,
    On<&W::OvalTool, &mOvalDrawEngine::UpdateDisplay, &W::UpdateRenderer>,
    On<&W::OvalTool, &mOvalDrawEngine::NewShape, &W::ShapeFinished>,
    On<&W::OvalTool, &mOvalDrawEngine::NewSelection, &W::NewSelection>,
    On<&W::SmearTool, &mSmearPaintEngine::UpdateDisplay, &W::SmearTool_UpdateDisplay>,
    On<&W::SmearTool, &mSmearPaintEngine::NewStroke, &W::StrokeFinished>,
    On<&W::RoundRectTool, &mRoundRectDrawEngine::UpdateDisplay, &W::UpdateRenderer>,
    On<&W::RoundRectTool, &mRoundRectDrawEngine::NewShape, &W::ShapeFinished>,
    On<&W::RoundRectTool, &mRoundRectDrawEngine::NewSelection, &W::NewSelection>,
    On<&W::RectTool, &mRectDrawEngine::UpdateDisplay, &W::UpdateRenderer>,
    On<&W::RectTool, &mRectDrawEngine::NewShape, &W::ShapeFinished>,
    On<&W::RectTool, &mRectDrawEngine::NewSelection, &W::NewSelection>,
    On<&W::FreeTool, &mFreeDrawEngine::UpdateDisplay, &W::UpdateRenderer>,
    On<&W::FreeTool, &mFreeDrawEngine::NewShape, &W::FreeTool_NewShape>,
    On<&W::FreeTool, &mFreeDrawEngine::NewSelection, &W::FreeTool_NewSelection>,
    On<&W::renderer, &mRenderer::NewMouseDown, &W::renderer_NewMouseDown>,
    On<&W::renderer, &mRenderer::NewMouseDrag, &W::renderer_NewMouseDrag>,
    On<&W::renderer, &mRenderer::NewMouseUp, &W::renderer_NewMouseUp>,
    On<&W::renderer, &mRenderer::ColorPicked, &W::renderer_ColorPicked>,
    On<&W::RepeatStrokeBtn, &BevelButton::Action, &W::RepeatStrokeBtn_Action>,
    On<&W::TransparencyControl, &mMaterialControl::ItemClicked, &W::TransparencyControl_ItemClicked>,
    On<&W::PictureControl, &mMaterialControl::ItemClicked, &W::PictureControl_ItemClicked>,
    On<&W::LayerControl, &mMaterialControl::ItemClicked, &W::LayerControl_ItemClicked>,
    On<&W::BrushControl, &mMaterialControl::ItemClicked, &W::BrushControl_ItemClicked>,
    On<&W::MarkerTool, &mMarkerPaintingEngine::UpdateDisplay, &W::UpdateRenderer>,
    On<&W::MarkerTool, &mMarkerPaintingEngine::NewStroke, &W::StrokeFinished>,
    On<&W::markersizeslider, &mSlider2::Dragging, &W::markersizeslider_Dragging>,
    On<&W::markersizeslider, &mSlider2::ValueChanged, &W::markersizeslider_ValueChanged>,
    On<&W::shapetypebtn, &mUserInterfaceIcon::Clicked, &W::shapetypebtn_Clicked>,
};

}  // namespace

// The span views the file's static table, which lives for the whole program, so a caller may keep
// it or walk it again. BindEvents does walk it once for every row built, so the matching work
// grows with the number of rows times the number of entries.
std::span<const EventBinding> CanvasWindowEvents() { return kEvents; }

}  // namespace tessel::form
