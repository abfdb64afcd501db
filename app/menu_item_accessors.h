#pragma once
// One function per menu item that an enable-menu event enables, named exactly like
// the item: it looks the item up anew on the application's menu bar, so what it
// returns is the very item the user sees. Empty while there is no application
// object, menu bar or such item.

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "platform/menus/menu_item.h"

// The items, in menu order: first those the application's enable-menu event
// enables, then those the document window's enables.
// clang-format off
#define TESSEL_APP_ENABLED_MENU_ITEMS(X)                                                            \
  X(FileNew) X(FileOpen) X(FileClose) X(FileSave) X(FileSaveAs) X(FileExport) X(FilePageSetup)       \
  X(FilePrint) X(EditCopy) X(PasteAsPicture) X(PasteAsSelection) X(PasteAsColor) X(PasteAsTexture)   \
  X(PasteAsTransparency) X(EditErase) X(EditChangeSize) X(FileColorsOpenFolder)                      \
  X(FileColorsAppendFolder) X(FileColorsAppendPicture) X(FileColorsStorePicture)                     \
  X(FileColorsSaveToFolder) X(FileColorsRemoveCurrent) X(FileColorsRemoveAll) X(GradientColorsEdit) \
  X(ShapeAppendLibrary) X(ShapeSaveLibrary) X(ShapeSaveAsLibrary) X(ShapeCloseLibrary)               \
  X(TextureAppendFolder) X(TextureAppendPicture) X(TextureStorePicture) X(TextureSaveToFolder)       \
  X(TextureRemoveCurrent) X(TextureRemoveAll) X(FileTransparenciesOpenFolder)                        \
  X(FileTransparenciesAppendFolder) X(FileTransparenciesAppendPicture)                               \
  X(FileTransparenciesStorePicture) X(FileTransparenciesSaveToFolder)                                \
  X(FileTransparenciesRemoveCurrent) X(FileTransparenciesRemoveAll) X(GradientTransparenciesEdit)

#define TESSEL_WINDOW_ENABLED_MENU_ITEMS(X)                                                          \
  X(EditUndo) X(EditRedo) X(EditFlattenPicture) X(EditClearBackground) X(EditRotate)                 \
  X(EditRotateRight) X(EditRotateLeft) X(EditFlip) X(EditFlipHorizontal) X(EditFlipVertical)         \
  X(EditMirror) X(MirrorHorizontalRight) X(MirrorHorizontalLeft) X(MirrorVerticalTop)                \
  X(MirrorVerticalBottom) X(EditGrayScale) X(EditColorize) X(EditInvert) X(EditBlur) X(EditMax)      \
  X(EditMin) X(ColorsRotate) X(ColorsFlipHorizontal) X(ColorsFlipVertical) X(ShapeRotate)            \
  X(ShapeFlipHorizontal) X(ShapeFlipVertical) X(ShapeStore) X(ShapeDelete) X(TextureRotate)          \
  X(TextureFlipHorizontal) X(TextureFlipVertical) X(TransparencyRotate)                              \
  X(TransparencyFlipHorizontal) X(TransparencyFlipVertical) X(MaskToggleonoff) X(MaskOpacity)        \
  X(MaskSetTexture) X(MaskUp) X(MaskDown) X(MaskDuplicate) X(MaskDelete) X(SelectionStoreColor)      \
  X(SelectionStoreShape) X(SelectionRemoveCurrent) X(SelectionRemoveAll)
// clang-format on

namespace tessel {

#define TESSEL_DECLARE_MENU_ITEM_ACCESSOR(name) std::shared_ptr<MenuItem> name();
TESSEL_APP_ENABLED_MENU_ITEMS(TESSEL_DECLARE_MENU_ITEM_ACCESSOR)
TESSEL_WINDOW_ENABLED_MENU_ITEMS(TESSEL_DECLARE_MENU_ITEM_ACCESSOR)
#undef TESSEL_DECLARE_MENU_ITEM_ACCESSOR

// The item of that name anywhere on the menu bar of App(), letter case
// ignored; what every accessor returns.
std::shared_ptr<MenuItem> ApplicationMenuItem(std::string_view name);

// An accessor with the name it bears, for walking them all.
struct MenuItemAccessor {
  std::string_view name;
  std::shared_ptr<MenuItem> (*get)();
};
std::span<const MenuItemAccessor> MenuItemAccessors();

// Enables the items these accessors fetch (what both enable-menu events do).
void EnableItems(std::initializer_list<std::shared_ptr<MenuItem> (*)()> items);

}  // namespace tessel
