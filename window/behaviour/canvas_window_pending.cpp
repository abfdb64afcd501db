#include <memory>
#include <string>

#include "window/form/canvas_window.h"

// The document window's methods whose work is still to be written: each does nothing
// yet (a press handler takes the press, a key handler leaves the key to the field).
// As each gains its body it moves to a file of its own here.

namespace tessel {

void CanvasWindow::MagBtn_Action() {}
void CanvasWindow::CurrentColorBox_Paint(Graphics&) {}
bool CanvasWindow::CurrentColorBox_MouseDown(std::int32_t, std::int32_t) { return true; }
void CanvasWindow::CurrentColorBox_MouseUp(std::int32_t, std::int32_t) {}
void CanvasWindow::CurrentTextureBox_Paint(Graphics&) {}
bool CanvasWindow::CurrentTextureBox_MouseDown(std::int32_t, std::int32_t) { return true; }
void CanvasWindow::CurrentTextureBox_MouseUp(std::int32_t, std::int32_t) {}
void CanvasWindow::CurrentTransparencyBox_Paint(Graphics&) {}
void CanvasWindow::CurrentTransparencyBox_MouseUp(std::int32_t, std::int32_t) {}
bool CanvasWindow::CurrentTransparencyBox_MouseDown(std::int32_t, std::int32_t) { return true; }
void CanvasWindow::RepeatLastBtn_Action() {}
void CanvasWindow::TwoColorSelector_MouseUp(std::int32_t, std::int32_t) {}
bool CanvasWindow::TwoColorSelector_MouseDown(std::int32_t, std::int32_t) { return true; }
void CanvasWindow::maintoolbtn_Clicked() {}
void CanvasWindow::maskbtn_Action() {}
void CanvasWindow::colortypebtn_Clicked() {}
void CanvasWindow::transparencytypebtn_Clicked() {}
void CanvasWindow::TextureControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::ShapeControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::ColorControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::NewCurveTool_RefreshThisRect(const mRect&) {}
void CanvasWindow::NewCurveTool_NewShape(const mRect&, const std::shared_ptr<FigureShape>&) {}
void CanvasWindow::NewCurveTool_NewSelection() {}
void CanvasWindow::BrushTool_UpdateDisplay(const mRect&, bool) {}
void CanvasWindow::BrushTool_NewStroke(const mRect&, bool) {}
void CanvasWindow::OvalTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::OvalTool_NewShape(const mRect&) {}
void CanvasWindow::OvalTool_NewSelection() {}
void CanvasWindow::SmearTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::SmearTool_NewStroke(const mRect&) {}
void CanvasWindow::RoundRectTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::RoundRectTool_NewShape(const mRect&) {}
void CanvasWindow::RoundRectTool_NewSelection() {}
void CanvasWindow::RectTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::RectTool_NewShape(const mRect&) {}
void CanvasWindow::RectTool_NewSelection() {}
void CanvasWindow::FreeTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::FreeTool_NewShape(const mRect&, const Variant&) {}
void CanvasWindow::FreeTool_NewSelection() {}
void CanvasWindow::renderer_NewMouseDown(const mPoint&) {}
void CanvasWindow::renderer_NewMouseDrag(const mPoint&) {}
void CanvasWindow::renderer_NewMouseUp(const mPoint&) {}
void CanvasWindow::renderer_ColorPicked(Color) {}
void CanvasWindow::RepeatStrokeBtn_Action() {}
void CanvasWindow::TransparencyControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::PictureControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::LayerControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::BrushControl_ItemClicked(const Variant&, std::int32_t) {}
void CanvasWindow::MarkerTool_UpdateDisplay(const mRect&) {}
void CanvasWindow::MarkerTool_NewStroke(const mRect&) {}
void CanvasWindow::shapetypebtn_Clicked() {}
void CanvasWindow::Event_Open() {}
void CanvasWindow::Event_Resized() {}
void CanvasWindow::Event_EnableMenuItems() {}
bool CanvasWindow::Event_KeyDown(const std::string&) { return false; }
void CanvasWindow::Event_Activate() {}
void CanvasWindow::NewPicture(const std::shared_ptr<TesselPicture>&) {}
void CanvasWindow::CloseCurrentPicture() {}
void CanvasWindow::ClearCurrentPicture() {}
bool CanvasWindow::GetModified() { return false; }
void CanvasWindow::SetModified(bool) {}
void CanvasWindow::SetWindowTitle() {}
std::shared_ptr<Picture> CanvasWindow::GetPicture() { return {}; }
std::string CanvasWindow::GetTool() { return mainTool; }
std::string CanvasWindow::GetColorType() { return colorType; }
std::string CanvasWindow::GetTransparencyType() { return transparencyType; }
bool CanvasWindow::GetDrawingToLayer() { return drawingToLayer; }
void CanvasWindow::ColorTypeClicked(const std::string&) {}
void CanvasWindow::TransparencyTypeClicked(const std::string&) {}
double CanvasWindow::GetMagnification() { return magnification; }

bool CanvasWindow::_ShapeStore_Action() { return false; }
bool CanvasWindow::_EditUndo_Action() { return false; }
bool CanvasWindow::_EditRedo_Action() { return false; }
bool CanvasWindow::_ColorsRotate_Action() { return false; }
bool CanvasWindow::_TransparencyRotate_Action() { return false; }
bool CanvasWindow::_TextureRotate_Action() { return false; }
bool CanvasWindow::_ShapeDelete_Action() { return false; }
bool CanvasWindow::_ColorsFlipHorizontal_Action() { return false; }
bool CanvasWindow::_ColorsFlipVertical_Action() { return false; }
bool CanvasWindow::_TextureFlipHorizontal_Action() { return false; }
bool CanvasWindow::_TextureFlipVertical_Action() { return false; }
bool CanvasWindow::_TransparencyFlipHorizontal_Action() { return false; }
bool CanvasWindow::_TransparencyFlipVertical_Action() { return false; }
bool CanvasWindow::_FlatColorsx16Spectrum_Action() { return false; }
bool CanvasWindow::_FlatColorsMake_Action() { return false; }
bool CanvasWindow::_FlatColorsx10Spectrum_Action() { return false; }
bool CanvasWindow::_GradientColorsEdit_Action() { return false; }
bool CanvasWindow::_FlatColorsGraysSmall_Action() { return false; }
bool CanvasWindow::_FlatColorsGraysBig_Action() { return false; }
bool CanvasWindow::_FlatColorsShadesBig_Action() { return false; }
bool CanvasWindow::_FlatColorsShadesSmall_Action() { return false; }
bool CanvasWindow::_FlatColorsShadesMini_Action() { return false; }
bool CanvasWindow::_FlatColorsShadesMicro_Action() { return false; }
bool CanvasWindow::_GradientTransparenciesEdit_Action() { return false; }
bool CanvasWindow::_SelectionStoreColor_Action() { return false; }
bool CanvasWindow::_SelectionStoreShape_Action() { return false; }
bool CanvasWindow::_SelectionRemoveCurrent_Action() { return false; }
bool CanvasWindow::_SelectionRemoveAll_Action() { return false; }

}  // namespace tessel
