#include <memory>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/windows/static_text.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "window/form/canvas_window.h"

// Colour, texture and transparency reach the brushes only through the operations
// here: the shape tools' brush first, then the stroke brush, then the marker where it
// can follow. An empty material (nothing to apply) changes nothing: callers that
// mean black pass black.

namespace tessel {

namespace {

constexpr std::int32_t kStartColorIndex = 10;

// The marker takes a plain colour or grey only: no picture, picture file or gradient.
bool IsPlainColor(const Variant& v) { return !v.Is<Picture>() && !v.Is<mGradient>() && !v.Is<FolderItem>(); }

}  // namespace

void CanvasWindow::OpenMaterials() {
  class App* app = App();
  if (!app) return;
  if (app->shapeDirectory && app->shapes) {
    if (auto library = GetFolderItem(app->shapeDirectory->AbsolutePath() + "/TesselShapes")) {
      app->shapes->OpenShapeLibraryFromBinary(library);
      app->shapeLibraryPath = library;
    }
  }
  ColorControl->SetList(app->fileColors);
  ColorControl->SetCurrent(kStartColorIndex);
  ShapeControl->SetList(app->shapes);
  TextureControl->SetList(app->textures);
  TransparencyControl->SetList(app->flatTransparencies);
}

void CanvasWindow::ColorChanged(const Variant& v) {
  if (v.IsNil()) return;
  // Before the window has opened it has no brushes yet.
  if (theBigShape) theBigShape->ChangeColor(v);
  if (theBrush) theBrush->ChangeColor(v);
  if (colorType == ToolKeywords::kFlat && IsPlainColor(v)) MarkerTool->SetColor(v.ColorValue());
  RefreshColorBox();
}

void CanvasWindow::TransparencyChanged(const Variant& v) {
  if (v.IsNil()) return;
  // Before the window has opened it has no brushes yet.
  if (theBigShape) theBigShape->ChangeTransparency(v);
  if (theBrush) theBrush->ChangeTransparency(v);
  if (transparencyType == ToolKeywords::kFlat && IsPlainColor(v)) MarkerTool->SetTransparency(v.ColorValue());
  currentTransparency = v;
  RefreshTransparencyBox();
}

void CanvasWindow::TextureChanged(const Variant& v) {
  if (v.IsNil()) return;
  // Before the window has opened it has no brushes yet.
  if (theBigShape) theBigShape->ChangeTexture(v);
  if (theBrush) theBrush->ChangeTexture(v);
  RefreshTextureBox();
}

void CanvasWindow::ColorControl_ItemClicked(const Variant& item, std::int32_t index) {
  ColorChanged(item);
  ColorNumber->SetText(std::to_string(index));
}

void CanvasWindow::TextureControl_ItemClicked(const Variant& item, std::int32_t index) {
  TextureChanged(item);
  TextureNumber->SetText(std::to_string(index));
}

void CanvasWindow::TransparencyControl_ItemClicked(const Variant& item, std::int32_t index) {
  TransparencyChanged(item);
  TransparencyNumber->SetText(std::to_string(index));
}

}  // namespace tessel
