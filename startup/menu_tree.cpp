/*
 * Describes the whole menu bar as one compile-time table of rows, plus the eight title names in
 * bar order. Each row places its item by naming its menu and, inside a submenu, its header row,
 * rather than by nesting. The builder therefore resolves parents through lookups by name. It also
 * depends on the table's order: each title row before its menu's items, and each submenu header
 * before the rows that name it. Three functions answer questions about this data: all rows in
 * build order, the titles in bar order, and whether a row heads a submenu. The spans they return
 * view static arrays, so they stay valid for the whole run and cannot be changed.
 */
#include "startup/menu_tree.h"

#include <algorithm>
#include <array>

namespace tessel {
namespace {

// kOn and kOff are short names for the AutoEnable column that keep each row readable. Every title
// row and every separator row uses kOn. Command rows differ from item to item, so each value is
// set per row, not by kind.
constexpr bool kOn = true;
// kOff is the value most command rows carry. What the switch does with it is up to the platform
// item's SetAutoEnable.
constexpr bool kOff = false;
// Only the "FileQuit" row uses this kind. NewItem turns it into the platform's quit item, and the
// handler table binds no App member to "FileQuit".
constexpr auto kQuit = MenuItemKind::Quit;
// Only the "FileAbout" row uses this kind, in the File menu. It becomes the platform's About item,
// and the handler table also binds "FileAbout" to an App handler. Every other row takes the
// default Plain.
constexpr auto kAbout = MenuItemKind::About;

// menu, submenu, name, text, shortcut, AutoEnable[, kind]
constexpr MenuRow kRows[] = {
    // File
    {"", "", "FileMenu", "&File", "", kOn},
    {"FileMenu", "", "FileNew", "New", "Cmd+N", kOff},
    {"FileMenu", "", "FileOpen", "Open", "Cmd+O", kOff},
    {"FileMenu", "", "FileClose", "Close", "Cmd+W", kOff},
    {"FileMenu", "", "UntitledSeparator13", "-", "", kOn},
    {"FileMenu", "", "FileSave", "Save", "Cmd+S", kOff},
    {"FileMenu", "", "FileSaveAs", "Save As...", "Cmd+Option+S", kOff},
    {"FileMenu", "", "FileExport", "Export", "Cmd+E", kOff},
    {"FileMenu", "", "UntitledSeparator15", "-", "", kOn},
    {"FileMenu", "", "FilePageSetup", "Page Setup", "", kOff},
    {"FileMenu", "", "FilePrint", "Print", "Cmd+P", kOff},
    {"FileMenu", "", "UntitledSeparator16", "-", "", kOn},
    {"FileMenu", "", "FileQuit", "&Quit", "Cmd+Q", kOn, kQuit},
    {"FileMenu", "", "FileAbout", "About", "", kOn, kAbout},

    // Edit
    {"", "", "EditMenu", "&Edit", "", kOn},
    {"EditMenu", "", "EditUndo", "&Undo", "Cmd+Z", kOff},
    {"EditMenu", "", "EditRedo", "Redo", "Cmd+Y", kOff},
    {"EditMenu", "", "UntitledMenu1", "-", "", kOn},
    {"EditMenu", "", "EditCopy", "&Copy", "Cmd+C", kOff},
    {"EditMenu", "", "EditPaste", "Paste", "", kOn},
    {"EditMenu", "EditPaste", "PasteAsPicture", "As Picture", "", kOff},
    {"EditMenu", "EditPaste", "PasteAsSelection", "As Selection", "", kOff},
    {"EditMenu", "EditPaste", "PasteAsColor", "As Color", "", kOff},
    {"EditMenu", "EditPaste", "PasteAsTexture", "As Texture", "", kOff},
    {"EditMenu", "EditPaste", "PasteAsTransparency", "As Transparency", "", kOff},
    {"EditMenu", "", "UntitledSeparator6", "-", "", kOn},
    {"EditMenu", "", "EditFlattenPicture", "Flatten Picture", "", kOff},
    {"EditMenu", "", "EditClearBackground", "Clear Background", "", kOff},
    {"EditMenu", "", "EditErase", "Erase", "Cmd+K", kOff},
    {"EditMenu", "", "UntitledSeparator9", "-", "", kOn},
    {"EditMenu", "", "EditChangeSize", "Change Size...", "", kOff},
    {"EditMenu", "", "EditRotate", "Rotate", "", kOn},
    {"EditMenu", "EditRotate", "EditRotateRight", "Right", "", kOff},
    {"EditMenu", "EditRotate", "EditRotateLeft", "Left", "", kOff},
    {"EditMenu", "", "EditFlip", "Flip", "", kOff},
    {"EditMenu", "EditFlip", "EditFlipHorizontal", "Horizontal", "", kOff},
    {"EditMenu", "EditFlip", "EditFlipVertical", "Vertical", "", kOff},
    {"EditMenu", "", "EditMirror", "Mirror", "", kOn},
    {"EditMenu", "EditMirror", "MirrorHorizontalRight", "Right", "", kOff},
    {"EditMenu", "EditMirror", "MirrorHorizontalLeft", "Left", "", kOff},
    {"EditMenu", "EditMirror", "MirrorVerticalTop", "Top", "", kOff},
    {"EditMenu", "EditMirror", "MirrorVerticalBottom", "Bottom", "", kOff},
    {"EditMenu", "", "UntitledSeparator11", "-", "", kOn},
    {"EditMenu", "", "EditGrayScale", "GrayScale", "", kOff},
    {"EditMenu", "", "EditColorize", "Colorize", "", kOff},
    {"EditMenu", "", "EditInvert", "Invert", "", kOff},
    {"EditMenu", "", "EditBlur", "Blur", "", kOff},
    {"EditMenu", "", "EditMax", "Max", "", kOff},
    {"EditMenu", "", "EditMin", "Min", "", kOff},
    {"EditMenu", "", "UntitledSeparator10", "-", "", kOn},
    {"EditMenu", "", "EditPoints", "Points", "Cmd+T", kOn},

    // Colors
    {"", "", "ColorsMenu", "Colors", "", kOn},
    {"ColorsMenu", "", "ColorsRotate", "Rotate", "", kOff},
    {"ColorsMenu", "", "ColorsFlipHorizontal", "Flip Horizontal", "", kOff},
    {"ColorsMenu", "", "ColorsFlipVertical", "Flip Vertical", "", kOff},
    {"ColorsMenu", "", "UntitledSeparator", "-", "", kOn},
    {"ColorsMenu", "", "ColorsFileColors", "File Colors", "", kOn},
    {"ColorsMenu", "ColorsFileColors", "FileColorsOpenFolder", "Open Folder", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "FileColorsAppendFolder", "Append Folder", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "FileColorsAppendPicture", "Append Picture", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "UntitledItem3", "-", "", kOn},
    {"ColorsMenu", "ColorsFileColors", "FileColorsStorePicture", "Store Picture", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "UntitledItem1", "-", "", kOn},
    {"ColorsMenu", "ColorsFileColors", "FileColorsSaveToFolder", "Save To Folder", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "UntitledItem2", "-", "", kOn},
    {"ColorsMenu", "ColorsFileColors", "FileColorsRemoveCurrent", "Remove Current", "", kOff},
    {"ColorsMenu", "ColorsFileColors", "FileColorsRemoveAll", "Remove All", "", kOff},
    {"ColorsMenu", "", "ColorsFlatColors", "Flat Colors", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsMake", "Edit...", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsx10Spectrum", "10x10 Spectrum", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsx16Spectrum", "16x16 Spectrum", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "UntitledSeparator7", "-", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsGraysSmall", "100 Grays", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsGraysBig", "256 Grays", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "UntitledSeparator8", "-", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsShadesMicro", "25 Shades", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsShadesMini", "50 Shades", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsShadesSmall", "100 Shades", "", kOn},
    {"ColorsMenu", "ColorsFlatColors", "FlatColorsShadesBig", "256 Shades", "", kOn},
    {"ColorsMenu", "", "ColorsGradientColors", "Gradient Colors", "", kOn},
    {"ColorsMenu", "ColorsGradientColors", "GradientColorsEdit", "Edit...", "", kOff},

    // Shape
    {"", "", "ShapeMenu", "Shape", "", kOn},
    {"ShapeMenu", "", "ShapeRotate", "Rotate", "", kOff},
    {"ShapeMenu", "", "ShapeFlipHorizontal", "Flip Horizontal", "", kOff},
    {"ShapeMenu", "", "ShapeFlipVertical", "Flip Vertical", "", kOff},
    {"ShapeMenu", "", "UntitledItem5", "-", "", kOn},
    {"ShapeMenu", "", "ShapeStore", "Store", "", kOff},
    {"ShapeMenu", "", "ShapeDelete", "Remove Current", "", kOff},
    {"ShapeMenu", "", "UntitledItem4", "-", "", kOn},
    {"ShapeMenu", "", "ShapeOpenLibrary", "Open Library", "", kOn},
    {"ShapeMenu", "", "ShapeAppendLibrary", "Append Library", "", kOff},
    {"ShapeMenu", "", "ShapeSaveLibrary", "Save Library", "", kOff},
    {"ShapeMenu", "", "ShapeSaveAsLibrary", "Save As Library...", "", kOff},
    {"ShapeMenu", "", "ShapeCloseLibrary", "Close Library", "", kOff},

    // Texture
    {"", "", "TextureMenu", "Texture", "", kOn},
    {"TextureMenu", "", "TextureRotate", "Rotate", "", kOff},
    {"TextureMenu", "", "TextureFlipHorizontal", "Flip Horizontal", "", kOff},
    {"TextureMenu", "", "TextureFlipVertical", "Flip Vertical", "", kOff},
    {"TextureMenu", "", "UntitledItem6", "-", "", kOn},
    {"TextureMenu", "", "TextureOpenFolder", "Open Folder", "", kOn},
    {"TextureMenu", "", "TextureAppendFolder", "Append Folder", "", kOff},
    {"TextureMenu", "", "TextureAppendPicture", "Append Picture", "", kOff},
    {"TextureMenu", "", "UntitledSeparator2", "-", "", kOn},
    {"TextureMenu", "", "TextureStorePicture", "Store Picture", "", kOff},
    {"TextureMenu", "", "UntitledSeparator1", "-", "", kOn},
    {"TextureMenu", "", "TextureSaveToFolder", "Save To Folder", "", kOff},
    {"TextureMenu", "", "UntitledSeparator3", "-", "", kOn},
    {"TextureMenu", "", "TextureRemoveCurrent", "Remove Current", "", kOff},
    {"TextureMenu", "", "TextureRemoveAll", "Remove All", "", kOff},

    // Transparency
    {"", "", "TransparencyMenu", "Transparency", "", kOn},
    {"TransparencyMenu", "", "TransparencyRotate", "Rotate", "", kOff},
    {"TransparencyMenu", "", "TransparencyFlipHorizontal", "Flip Horizontal", "", kOff},
    {"TransparencyMenu", "", "TransparencyFlipVertical", "Flip Vertical", "", kOff},
    {"TransparencyMenu", "", "UntitledSeparator0", "-", "", kOn},
    {"TransparencyMenu", "", "TransparencyFileTransparencies", "File Transparencies", "", kOn},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesOpenFolder", "OpenFolder", "", kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesAppendFolder", "Append Folder", "", kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesAppendPicture", "Append Picture", "",
     kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "UntitledSeparator18", "-", "", kOn},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesStorePicture", "Store Picture", "", kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "UntitledSeparator20", "-", "", kOn},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesSaveToFolder", "Save To Folder", "",
     kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "UntitledSeparator19", "-", "", kOn},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesRemoveCurrent", "Remove Current", "",
     kOff},
    {"TransparencyMenu", "TransparencyFileTransparencies", "FileTransparenciesRemoveAll", "Remove All", "", kOff},
    {"TransparencyMenu", "", "TransparencyGradientTransparencies", "Gradient Transparencies", "", kOn},
    {"TransparencyMenu", "TransparencyGradientTransparencies", "GradientTransparenciesEdit", "Edit...", "", kOff},

    // Mask
    {"", "", "MaskMenu", "Mask", "", kOn},
    {"MaskMenu", "", "MaskToggleonoff", "Toggle on/off", "Cmd+G", kOff},
    {"MaskMenu", "", "UntitledSeparator17", "-", "", kOn},
    {"MaskMenu", "", "MaskOpacity", "Set Opacity", "", kOff},
    {"MaskMenu", "", "MaskSetTexture", "Set Texture", "", kOff},
    {"MaskMenu", "", "UntitledSeparator14", "-", "", kOn},
    {"MaskMenu", "", "MaskUp", "Up", "", kOff},
    {"MaskMenu", "", "MaskDown", "Down", "", kOff},
    {"MaskMenu", "", "MaskDuplicate", "Duplicate", "", kOff},
    {"MaskMenu", "", "UntitledSeparator12", "-", "", kOn},
    {"MaskMenu", "", "MaskDelete", "Delete", "", kOff},

    // Selection
    {"", "", "SelectionMenu", "Selection", "", kOn},
    {"SelectionMenu", "", "SelectionStoreColor", "Store Color", "", kOff},
    {"SelectionMenu", "", "SelectionStoreShape", "Store Shape", "", kOff},
    {"SelectionMenu", "", "UntitledSeparator5", "-", "", kOn},
    {"SelectionMenu", "", "SelectionRemoveCurrent", "Remove Current", "", kOff},
    {"SelectionMenu", "", "SelectionRemoveAll", "Remove All", "", kOff},
};

// MenuBar1's builders index this array by position, so the order here is the order of the menus on
// the bar. Each string must equal the name of a title row, meaning a row with an empty menu
// column. Each must also equal the menu column of that menu's items, since BuildMenu matches rows
// against it.
constexpr std::string_view kTitles[] = {"FileMenu",    "EditMenu",         "ColorsMenu", "ShapeMenu",
                                        "TextureMenu", "TransparencyMenu", "MaskMenu",   "SelectionMenu"};

}  // namespace

// The rows come in table order, which BuildMenu relies on to create titles and headers before
// their children.
std::span<const MenuRow> MenuTree() { return kRows; }

// Exactly eight entries. Untitled0 through Untitled7 read indexes 0 to 7 directly, so a shorter
// array would put those reads out of range.
std::span<const std::string_view> MenuTitles() { return kTitles; }

// A row is a header when some row names it in its submenu column. For example, "EditPaste" is a
// header because "PasteAsPicture" names it. "EditErase" is not, and neither are titles or
// separators, since no row's submenu column holds their names. The match uses the name alone and
// ignores the menu column, so header names need to be unique across menus.
bool IsSubmenuHeader(const MenuRow& row) {
  // This is a linear scan over every row on each call. BuildMenu calls it once per non-separator
  // row, so building the bar costs rows times rows comparisons, once at start-up.
  return std::ranges::any_of(kRows, [&](const MenuRow& r) { return r.submenu == row.name; });
}

}  // namespace tessel
