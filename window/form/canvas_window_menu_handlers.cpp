/*
 * Registers the document window's menu commands. A static table pairs each menu item name with a
 * CanvasWindow member function that takes no arguments and returns bool. AddMenuHandlers picks one
 * target window, then wraps each table method in a closure and passes it to Window::AddMenuHandler
 * under its name. Each closure returns the method's bool result to the menu. Calling
 * AddMenuHandlers again on the same window repeats every registration.
 */
#include <array>
#include <string_view>
#include <utility>

#include "window/form/canvas_window.h"

// The document window's menu handlers, each registered under its menu item's name.
// Two names differ from their items in letter case only ("EditGrayscale",
// "MaskToggleOnOff"); the menu matches names regardless of case.

namespace tessel {
namespace {

using MenuHandler = bool (CanvasWindow::*)();

// The element type is given explicitly, so each initializer must convert to a pair of string_view
// and MenuHandler. A listed method that takes arguments or does not return bool fails to compile.
// The names are string literals, so the views stay valid for the whole program.
const auto kMenuHandlers = std::to_array<std::pair<std::string_view, MenuHandler>>({
    {"ShapeStore", &CanvasWindow::_ShapeStore_Action},
    {"EditUndo", &CanvasWindow::_EditUndo_Action},
    {"EditRedo", &CanvasWindow::_EditRedo_Action},
    {"ColorsRotate", &CanvasWindow::_ColorsRotate_Action},
    {"TransparencyRotate", &CanvasWindow::_TransparencyRotate_Action},
    {"TextureRotate", &CanvasWindow::_TextureRotate_Action},
    {"ShapeDelete", &CanvasWindow::_ShapeDelete_Action},
    {"ShapeFlipHorizontal", &CanvasWindow::_ShapeFlipHorizontal_Action},
    {"ShapeFlipVertical", &CanvasWindow::_ShapeFlipVertical_Action},
    {"ColorsFlipHorizontal", &CanvasWindow::_ColorsFlipHorizontal_Action},
    {"ColorsFlipVertical", &CanvasWindow::_ColorsFlipVertical_Action},
    {"TextureFlipHorizontal", &CanvasWindow::_TextureFlipHorizontal_Action},
    {"TextureFlipVertical", &CanvasWindow::_TextureFlipVertical_Action},
    {"TransparencyFlipHorizontal", &CanvasWindow::_TransparencyFlipHorizontal_Action},
    {"TransparencyFlipVertical", &CanvasWindow::_TransparencyFlipVertical_Action},
    {"FlatColorsx16Spectrum", &CanvasWindow::_FlatColorsx16Spectrum_Action},
    {"FlatColorsMake", &CanvasWindow::_FlatColorsMake_Action},
    {"FlatColorsx10Spectrum", &CanvasWindow::_FlatColorsx10Spectrum_Action},
    {"GradientColorsEdit", &CanvasWindow::_GradientColorsEdit_Action},
    {"FlatColorsGraysSmall", &CanvasWindow::_FlatColorsGraysSmall_Action},
    {"FlatColorsGraysBig", &CanvasWindow::_FlatColorsGraysBig_Action},
    {"FlatColorsShadesBig", &CanvasWindow::_FlatColorsShadesBig_Action},
    {"FlatColorsShadesSmall", &CanvasWindow::_FlatColorsShadesSmall_Action},
    {"ShapeRotate", &CanvasWindow::_ShapeRotate_Action},
    {"EditRotateRight", &CanvasWindow::_EditRotateRight_Action},
    {"EditRotateLeft", &CanvasWindow::_EditRotateLeft_Action},
    {"EditFlipHorizontal", &CanvasWindow::_EditFlipHorizontal_Action},
    {"EditFlipVertical", &CanvasWindow::_EditFlipVertical_Action},
    {"EditBlur", &CanvasWindow::_EditBlur_Action},
    {"EditGrayscale", &CanvasWindow::_EditGrayscale_Action},
    {"EditColorize", &CanvasWindow::_EditColorize_Action},
    {"EditInvert", &CanvasWindow::_EditInvert_Action},
    {"EditMax", &CanvasWindow::_EditMax_Action},
    {"EditMin", &CanvasWindow::_EditMin_Action},
    {"FlatColorsShadesMini", &CanvasWindow::_FlatColorsShadesMini_Action},
    {"FlatColorsShadesMicro", &CanvasWindow::_FlatColorsShadesMicro_Action},
    {"MaskOpacity", &CanvasWindow::_MaskOpacity_Action},
    {"MaskToggleOnOff", &CanvasWindow::_MaskToggleOnOff_Action},
    {"MaskUp", &CanvasWindow::_MaskUp_Action},
    {"MaskDown", &CanvasWindow::_MaskDown_Action},
    {"MaskDelete", &CanvasWindow::_MaskDelete_Action},
    {"EditClearBackground", &CanvasWindow::_EditClearBackground_Action},
    {"EditFlattenPicture", &CanvasWindow::_EditFlattenPicture_Action},
    {"MaskSetTexture", &CanvasWindow::_MaskSetTexture_Action},
    {"GradientTransparenciesEdit", &CanvasWindow::_GradientTransparenciesEdit_Action},
    {"MirrorHorizontalRight", &CanvasWindow::_MirrorHorizontalRight_Action},
    {"MirrorHorizontalLeft", &CanvasWindow::_MirrorHorizontalLeft_Action},
    {"MirrorVerticalTop", &CanvasWindow::_MirrorVerticalTop_Action},
    {"MirrorVerticalBottom", &CanvasWindow::_MirrorVerticalBottom_Action},
    {"SelectionStoreColor", &CanvasWindow::_SelectionStoreColor_Action},
    {"SelectionStoreShape", &CanvasWindow::_SelectionStoreShape_Action},
    {"SelectionRemoveCurrent", &CanvasWindow::_SelectionRemoveCurrent_Action},
    {"SelectionRemoveAll", &CanvasWindow::_SelectionRemoveAll_Action},
    {"MaskDuplicate", &CanvasWindow::_MaskDuplicate_Action},
});

}  // namespace

void CanvasWindow::AddMenuHandlers(Window& w) {
  // The handlers act on the window they are registered on when it is this class, as
  // it always is; on another window they act on this one.
  auto* target = dynamic_cast<class CanvasWindow*>(&w);
  // dynamic_cast gives null when w is not a CanvasWindow. Falling back to this keeps every
  // closure's target non-null.
  if (target == nullptr) target = this;
  // Makes one AddMenuHandler call per table row, 54 in all, in table order.
  for (const auto& [name, handler] : kMenuHandlers) {
    // The closure copies the target pointer and the member pointer by value and owns neither. It
    // can be called only while the target window still exists. The method's bool result is passed
    // through unchanged.
    w.AddMenuHandler(name, [target, m = handler] { return (target->*m)(); });
  }
}

}  // namespace tessel
