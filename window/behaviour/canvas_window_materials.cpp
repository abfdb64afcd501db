#include <memory>
#include <new>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/windows/static_text.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "window/form/canvas_window.h"

// Colour, texture and transparency reach the brushes only through the operations
// here: the shape tools' brush first, then the stroke brush, both or neither, then
// the marker where it can follow. An empty material (nothing to apply) changes
// nothing: callers that mean black pass black. A material picked in a strip that the
// brushes refuse is refused aloud, and the strip keeps framing what they have.

namespace tessel {

namespace {

constexpr std::int32_t kStartColorIndex = 10;

// The marker takes a plain colour or grey only: no picture, picture file or gradient.
bool IsPlainColor(const Variant& v) { return !v.Is<Picture>() && !v.Is<mGradient>() && !v.Is<FolderItem>(); }

// A material picked in a strip that the brushes did not take, refused aloud with the
// strip left framing what they have. A file that no longer holds a picture (gone or
// changed since the strip listed it) is answered with a beep; any other material
// could only be refused for want of memory, which ends the click and is told.
void RefuseMaterial(mMaterialControl& strip, const Variant& material) {
  const auto file = material.As<FolderItem>();
  if (!file || file->ImageSize()) throw std::bad_alloc();
  strip.RefuseCurrent();
  Beep();
}

// Gives both brushes (either may be missing, before the window has opened) one
// material through change: taken by both, or by neither.
bool BothTake(const std::shared_ptr<mBrush>& big, const std::shared_ptr<mBrush>& stroke,
              bool (mBrush::*change)(const Variant&), const Variant& v) {
  UnlessKept putBack(big ? big->PutBackAsNow() : nullptr);
  if (big && !(*big.*change)(v)) return false;
  if (stroke && !(*stroke.*change)(v)) return false;
  putBack.Keep();
  return true;
}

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

bool CanvasWindow::ColorChanged(const Variant& v) {
  if (v.IsNil()) return true;
  if (!BothTake(theBigShape, theBrush, &mBrush::ChangeColor, v)) return false;
  if (colorType == ToolKeywords::kFlat && IsPlainColor(v)) MarkerTool->SetColor(v.ColorValue());
  RefreshColorBox();
  return true;
}

bool CanvasWindow::TransparencyChanged(const Variant& v) {
  if (v.IsNil()) return true;
  if (!BothTake(theBigShape, theBrush, &mBrush::ChangeTransparency, v)) return false;
  if (transparencyType == ToolKeywords::kFlat && IsPlainColor(v)) MarkerTool->SetTransparency(v.ColorValue());
  currentTransparency = v;
  RefreshTransparencyBox();
  return true;
}

bool CanvasWindow::TextureChanged(const Variant& v) {
  if (v.IsNil()) return true;
  if (!BothTake(theBigShape, theBrush, &mBrush::ChangeTexture, v)) return false;
  RefreshTextureBox();
  return true;
}

void CanvasWindow::ColorControl_ItemClicked(const Variant& item, std::int32_t index) {
  if (!ColorChanged(item)) return RefuseMaterial(*ColorControl, item);
  ColorNumber->SetText(std::to_string(index));
}

void CanvasWindow::TextureControl_ItemClicked(const Variant& item, std::int32_t index) {
  if (!TextureChanged(item)) return RefuseMaterial(*TextureControl, item);
  TextureNumber->SetText(std::to_string(index));
}

void CanvasWindow::TransparencyControl_ItemClicked(const Variant& item, std::int32_t index) {
  if (!TransparencyChanged(item)) return RefuseMaterial(*TransparencyControl, item);
  TransparencyNumber->SetText(std::to_string(index));
}

}  // namespace tessel
