// The document window's enable-menu event: which of the window's own menu items are
// usable in this showing of the menus. It only enables; whatever it leaves alone
// stays as the menu bar set it (disabled, unless the item enables itself).
#include <memory>

#include "app/menu_item_accessors.h"
#include "app/tool_keywords.h"
#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "materials/m_material_control.h"
#include "window/form/canvas_window.h"

namespace tessel {
namespace {

constexpr auto Enable = EnableItems;

bool HoldsItems(const std::shared_ptr<mMaterialControl>& strip) {
  return strip && strip->GetList() && strip->GetUbound() >= 0;
}

// The material sources whose lists can be turned and flipped.
bool Reorderable(const std::string& source) {
  return source == ToolKeywords::kFile || source == ToolKeywords::kGradient;
}

}  // namespace

void CanvasWindow::Event_EnableMenuItems() {
  if (thePicture) {
    if (thePicture->CanUndo()) Enable({EditUndo});
    if (thePicture->CanRedo() && !drawingToLayer) Enable({EditRedo});
    const std::int32_t layers = thePicture->getnumoflayers();
    if (layers > 0 && !drawingToLayer) {
      const std::int32_t layer = thePicture->getlayer();
      if (layer > 0) {
        Enable({MaskDelete, MaskOpacity, MaskSetTexture, MaskToggleonoff, MaskDuplicate});
        if (layer < layers) Enable({MaskUp});
        if (layer > 1) Enable({MaskDown});
      }
      Enable({EditFlattenPicture, EditClearBackground});
    }
    if (!drawingToLayer)
      Enable({EditBlur, EditColorize, EditFlip, EditMirror, EditGrayScale, EditInvert, EditMax, EditMin, EditRotate,
              EditRotateRight, EditRotateLeft, EditFlipHorizontal, EditFlipVertical, MirrorHorizontalRight,
              MirrorHorizontalLeft, MirrorVerticalTop, MirrorVerticalBottom});
  }

  if (Reorderable(colorType)) Enable({ColorsRotate, ColorsFlipHorizontal, ColorsFlipVertical});
  if (Reorderable(transparencyType)) Enable({TransparencyRotate, TransparencyFlipHorizontal, TransparencyFlipVertical});
  if (HoldsItems(ShapeControl)) Enable({ShapeDelete, ShapeFlipHorizontal, ShapeFlipVertical, ShapeRotate});
  if (HoldsItems(TextureControl)) Enable({TextureFlipHorizontal, TextureFlipVertical, TextureRotate});
  if (theBigShape && !theBigShape->GetShape().IsNil()) Enable({ShapeStore});
  if (HoldsItems(BrushControl))
    Enable({SelectionStoreColor, SelectionStoreShape, SelectionRemoveCurrent, SelectionRemoveAll});
}

}  // namespace tessel
