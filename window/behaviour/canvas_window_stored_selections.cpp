#include <memory>
#include <string>

#include "app/app.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "materials/m_material_control.h"
#include "materials/m_material_list.h"
#include "platform/answers/modal.h"
#include "platform/windows/static_text.h"
#include "window/form/canvas_window.h"

// A stored selection chosen in its strip becomes the stroke brush: its transparency,
// texture and colour pictures and its shape, with the shape settings reset. The
// colour and transparency sources, the marker and the other strips stay as they were.
// The Selection menu stores a selection's colour or shape in the file colours or the
// shape strip, and removes selections.

namespace tessel {

void CanvasWindow::BrushControl_ItemClicked(const Variant& item, std::int32_t index) {
  // While a mask layer is recorded the brush must stay the one the layer records.
  if (drawingToLayer) {
    Beep();
    return;
  }
  const auto stored = item.As<mBrush>();
  if (!stored) return;
  if (class App* app = App()) SetShapesOrigin(app->brushes);
  TransparencyChanged(Variant(stored->GetTransparency()));
  TextureChanged(Variant(stored->GetTexture()));
  ColorChanged(Variant(stored->GetColor()));
  ShapeChanged(stored->GetShape());
  ShapeReset();
  brushNumber->SetText(std::to_string(index));
}

void CanvasWindow::BrushChanged(const Variant& v) {
  if (const auto stored = v.As<mBrush>(); stored && theBrush) theBrush->CopyBrush(*stored);
}

namespace {

// The current stored selection, when the strip's list holds one.
std::shared_ptr<mBrush> CurrentSelection() {
  class App* app = App();
  if (!app || !app->brushes || app->brushes->getnumber() == 0) return nullptr;
  return app->brushes->getobject().As<mBrush>();
}

}  // namespace

// The colour joins the file colours, unapplied; the colour strip shows it once it
// shows the file colours.
bool CanvasWindow::_SelectionStoreColor_Action() {
  const auto selection = CurrentSelection();
  class App* app = App();
  if (!selection || !app->fileColors) return true;
  const auto colour = selection->GetColor();
  if (!colour) return true;
  app->fileColors->append(Variant(colour));
  if (colorType == ToolKeywords::kFile) ColorControl->ResetStrip();
  return true;
}

bool CanvasWindow::_SelectionStoreShape_Action() {
  if (const auto selection = CurrentSelection()) {
    const Variant shape = selection->GetShape();
    if (!shape.IsNil()) ShapeControl->AppendToList(shape);
  }
  return true;
}

// The next selection becomes the stroke brush; with none left the brush keeps what
// it has.
bool CanvasWindow::_SelectionRemoveCurrent_Action() {
  BrushControl->RemoveCurrentFromList();
  return true;
}

bool CanvasWindow::_SelectionRemoveAll_Action() {
  BrushControl->ClearList();
  BrushControl->Clear();
  return true;
}

}  // namespace tessel
