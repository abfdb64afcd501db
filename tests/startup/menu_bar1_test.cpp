// The menu bar as built, item by item, against the menus as they are meant to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/menus/apple_menu_item.h"
#include "platform/menus/menu_handlers.h"
#include "platform/menus/quit_menu_item.h"
#include "startup/menu_bar1.h"

namespace tessel {
namespace {

// The whole tree, one line per item in menu order, indented by depth:
// Name | "Text" | shortcut | on/off.
constexpr const char* kExpectedTree = R"(FileMenu | "&File" |  | on
  FileNew | "New" | Cmd+N | off
  FileOpen | "Open" | Cmd+O | off
  FileClose | "Close" | Cmd+W | off
  UntitledSeparator13 | "-" |  | on
  FileSave | "Save" | Cmd+S | off
  FileSaveAs | "Save As..." | Cmd+Option+S | off
  FileExport | "Export" | Cmd+E | off
  UntitledSeparator15 | "-" |  | on
  FilePageSetup | "Page Setup" |  | off
  FilePrint | "Print" | Cmd+P | off
  UntitledSeparator16 | "-" |  | on
  FileQuit | "&Quit" | Cmd+Q | on
  FileAbout | "About" |  | on
EditMenu | "&Edit" |  | on
  EditUndo | "&Undo" | Cmd+Z | off
  EditRedo | "Redo" | Cmd+Y | off
  UntitledMenu1 | "-" |  | on
  EditCopy | "&Copy" | Cmd+C | off
  EditPaste | "Paste" |  | on
    PasteAsPicture | "As Picture" |  | off
    PasteAsSelection | "As Selection" |  | off
    PasteAsColor | "As Color" |  | off
    PasteAsTexture | "As Texture" |  | off
    PasteAsTransparency | "As Transparency" |  | off
  UntitledSeparator6 | "-" |  | on
  EditFlattenPicture | "Flatten Picture" |  | off
  EditClearBackground | "Clear Background" |  | off
  EditErase | "Erase" | Cmd+K | off
  UntitledSeparator9 | "-" |  | on
  EditChangeSize | "Change Size..." |  | off
  EditRotate | "Rotate" |  | on
    EditRotateRight | "Right" |  | off
    EditRotateLeft | "Left" |  | off
  EditFlip | "Flip" |  | off
    EditFlipHorizontal | "Horizontal" |  | off
    EditFlipVertical | "Vertical" |  | off
  EditMirror | "Mirror" |  | on
    MirrorHorizontalRight | "Right" |  | off
    MirrorHorizontalLeft | "Left" |  | off
    MirrorVerticalTop | "Top" |  | off
    MirrorVerticalBottom | "Bottom" |  | off
  UntitledSeparator11 | "-" |  | on
  EditGrayScale | "GrayScale" |  | off
  EditColorize | "Colorize" |  | off
  EditInvert | "Invert" |  | off
  EditBlur | "Blur" |  | off
  EditMax | "Max" |  | off
  EditMin | "Min" |  | off
  UntitledSeparator10 | "-" |  | on
  EditPoints | "Points" | Cmd+T | on
ColorsMenu | "Colors" |  | on
  ColorsRotate | "Rotate" |  | off
  ColorsFlipHorizontal | "Flip Horizontal" |  | off
  ColorsFlipVertical | "Flip Vertical" |  | off
  UntitledSeparator | "-" |  | on
  ColorsFileColors | "File Colors" |  | on
    FileColorsOpenFolder | "Open Folder" |  | off
    FileColorsAppendFolder | "Append Folder" |  | off
    FileColorsAppendPicture | "Append Picture" |  | off
    UntitledItem3 | "-" |  | on
    FileColorsStorePicture | "Store Picture" |  | off
    UntitledItem1 | "-" |  | on
    FileColorsSaveToFolder | "Save To Folder" |  | off
    UntitledItem2 | "-" |  | on
    FileColorsRemoveCurrent | "Remove Current" |  | off
    FileColorsRemoveAll | "Remove All" |  | off
  ColorsFlatColors | "Flat Colors" |  | on
    FlatColorsMake | "Edit..." |  | on
    FlatColorsx10Spectrum | "10x10 Spectrum" |  | on
    FlatColorsx16Spectrum | "16x16 Spectrum" |  | on
    UntitledSeparator7 | "-" |  | on
    FlatColorsGraysSmall | "100 Grays" |  | on
    FlatColorsGraysBig | "256 Grays" |  | on
    UntitledSeparator8 | "-" |  | on
    FlatColorsShadesMicro | "25 Shades" |  | on
    FlatColorsShadesMini | "50 Shades" |  | on
    FlatColorsShadesSmall | "100 Shades" |  | on
    FlatColorsShadesBig | "256 Shades" |  | on
  ColorsGradientColors | "Gradient Colors" |  | on
    GradientColorsEdit | "Edit..." |  | off
ShapeMenu | "Shape" |  | on
  ShapeRotate | "Rotate" |  | off
  ShapeFlipHorizontal | "Flip Horizontal" |  | off
  ShapeFlipVertical | "Flip Vertical" |  | off
  UntitledItem5 | "-" |  | on
  ShapeStore | "Store" |  | off
  ShapeDelete | "Remove Current" |  | off
  UntitledItem4 | "-" |  | on
  ShapeOpenLibrary | "Open Library" |  | on
  ShapeAppendLibrary | "Append Library" |  | off
  ShapeSaveLibrary | "Save Library" |  | off
  ShapeSaveAsLibrary | "Save As Library..." |  | off
  ShapeCloseLibrary | "Close Library" |  | off
TextureMenu | "Texture" |  | on
  TextureRotate | "Rotate" |  | off
  TextureFlipHorizontal | "Flip Horizontal" |  | off
  TextureFlipVertical | "Flip Vertical" |  | off
  UntitledItem6 | "-" |  | on
  TextureOpenFolder | "Open Folder" |  | on
  TextureAppendFolder | "Append Folder" |  | off
  TextureAppendPicture | "Append Picture" |  | off
  UntitledSeparator2 | "-" |  | on
  TextureStorePicture | "Store Picture" |  | off
  UntitledSeparator1 | "-" |  | on
  TextureSaveToFolder | "Save To Folder" |  | off
  UntitledSeparator3 | "-" |  | on
  TextureRemoveCurrent | "Remove Current" |  | off
  TextureRemoveAll | "Remove All" |  | off
TransparencyMenu | "Transparency" |  | on
  TransparencyRotate | "Rotate" |  | off
  TransparencyFlipHorizontal | "Flip Horizontal" |  | off
  TransparencyFlipVertical | "Flip Vertical" |  | off
  UntitledSeparator0 | "-" |  | on
  TransparencyFileTransparencies | "File Transparencies" |  | on
    FileTransparenciesOpenFolder | "OpenFolder" |  | off
    FileTransparenciesAppendFolder | "Append Folder" |  | off
    FileTransparenciesAppendPicture | "Append Picture" |  | off
    UntitledSeparator18 | "-" |  | on
    FileTransparenciesStorePicture | "Store Picture" |  | off
    UntitledSeparator20 | "-" |  | on
    FileTransparenciesSaveToFolder | "Save To Folder" |  | off
    UntitledSeparator19 | "-" |  | on
    FileTransparenciesRemoveCurrent | "Remove Current" |  | off
    FileTransparenciesRemoveAll | "Remove All" |  | off
  TransparencyGradientTransparencies | "Gradient Transparencies" |  | on
    GradientTransparenciesEdit | "Edit..." |  | off
MaskMenu | "Mask" |  | on
  MaskToggleonoff | "Toggle on/off" | Cmd+G | off
  UntitledSeparator17 | "-" |  | on
  MaskOpacity | "Set Opacity" |  | off
  MaskSetTexture | "Set Texture" |  | off
  UntitledSeparator14 | "-" |  | on
  MaskUp | "Up" |  | off
  MaskDown | "Down" |  | off
  MaskDuplicate | "Duplicate" |  | off
  UntitledSeparator12 | "-" |  | on
  MaskDelete | "Delete" |  | off
SelectionMenu | "Selection" |  | on
  SelectionStoreColor | "Store Color" |  | off
  SelectionStoreShape | "Store Shape" |  | off
  UntitledSeparator5 | "-" |  | on
  SelectionRemoveCurrent | "Remove Current" |  | off
  SelectionRemoveAll | "Remove All" |  | off
)";

// Splits the expected tree into one string per line. The raw string opens straight on the FileMenu
// line and ends with a newline after the last item, so getline yields no empty first or last
// entry: "a\nb\n" gives {"a", "b"}, one entry per menu item.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes one line per item in depth-first order, each item before its own children. Indentation is
// two spaces per depth: top-level menus at depth 0 get none, and Paste's items at depth 2 get
// four, matching kExpectedTree. The bar itself gets no line because only its children are written.
void Describe(const MenuItem& item, int depth, std::vector<std::string>& out) {
  for (int i = 0; i < item.Count(); ++i) {
    const MenuItem& child = *item.Item(i);
    // An empty shortcut still sits between the " | " separators, which gives the double space seen
    // in lines such as FileMenu | "&File" |  | on.
    out.push_back(std::string(std::size_t(depth) * 2, ' ') + child.Name() + " | \"" + child.Text() + "\" | " +
                  child.KeyboardShortcut() + " | " + (child.AutoEnable() ? "on" : "off"));
    Describe(child, depth + 1, out);
  }
}

// Gathers every item below the given one in the same pre-order as Describe, leaving out the
// starting item itself.
void Collect(const MenuItem& item, std::vector<std::shared_ptr<MenuItem>>& out) {
  for (int i = 0; i < item.Count(); ++i) {
    out.push_back(item.Item(i));
    Collect(*item.Item(i), out);
  }
}

// Every item of the bar except the bar. Its size equals the number of lines in kExpectedTree: 8
// menus, 90 items directly in them and 46 in submenus, 144 in all.
std::vector<std::shared_ptr<MenuItem>> AllItems() {
  std::vector<std::shared_ptr<MenuItem>> items;
  Collect(*MenuBar1(), items);
  return items;
}

// Compares the whole list at once, so a wrong name, text, shortcut or auto-enable flag fails the
// test. An item that is added, missing or moved also shifts the vector and fails it.
TEST(MenuBar1, EveryItemReadsAsTheMenusDescribeIt) {
  std::vector<std::string> built;
  Describe(*MenuBar1(), 0, built);
  EXPECT_EQ(built, Lines(kExpectedTree));
}

// The design's own counts: the menus, the items of each menu and submenu, and the
// items in all, which a new command changes.
TEST(MenuBar1, HoldsTheDesignsCountsOfMenusAndItems) {
  // The first eight pairs are the top-level menus in bar order and are also read by index below.
  // The rest are submenu headers, checked only through their counts.
  auto bar = MenuBar1();
  const std::vector<std::pair<std::string, int>> counts = {{"FileMenu", 13},
                                                           {"EditMenu", 23},
                                                           {"ColorsMenu", 7},
                                                           {"ShapeMenu", 12},
                                                           {"TextureMenu", 14},
                                                           {"TransparencyMenu", 6},
                                                           {"MaskMenu", 10},
                                                           {"SelectionMenu", 5},
                                                           {"EditPaste", 5},
                                                           {"EditRotate", 2},
                                                           {"EditFlip", 2},
                                                           {"EditMirror", 4},
                                                           {"ColorsFileColors", 10},
                                                           {"ColorsFlatColors", 11},
                                                           {"ColorsGradientColors", 1},
                                                           {"TransparencyFileTransparencies", 10},
                                                           {"TransparencyGradientTransparencies", 1}};
  EXPECT_EQ(bar->Count(), 8);
  // The min keeps the index within the eight menu entries. Without it, a bar with more items would
  // compare them against submenu names, and a bar with fewer would read past its own items.
  for (int i = 0; i < std::min(bar->Count(), 8); ++i) EXPECT_EQ(bar->Item(i)->Name(), counts[std::size_t(i)].first);
  for (const auto& [name, count] : counts) {
    // Lookup finds a name anywhere in the tree, so submenu headers such as EditPaste are found
    // although they are not children of the bar. A failed lookup skips the count check so that no
    // null is dereferenced.
    auto item = bar->Lookup(name);
    EXPECT_TRUE(item) << name;
    if (item) {
      EXPECT_EQ(item->Count(), count) << name;
    }
  }
  // 8 + (13+23+7+12+14+6+10+5) + (5+2+2+4+10+11+1+10+1) = 8 + 90 + 46 = 144. A new command changes
  // this figure as well as its menu's count.
  EXPECT_EQ(AllItems().size(), 144u);
}

// Two calls must return the same shared pointer, so the bar is compared by identity rather than by
// its contents.
TEST(MenuBar1, OneInstanceBuiltOnce) {
  auto first = MenuBar1();
  EXPECT_EQ(MenuBar1(), first);
  EXPECT_EQ(first->Count(), 8);
}

TEST(MenuBar1, NamesAreUniqueIgnoringCase) {
  std::set<std::string> folded;
  // insert reports false when the folded form is already in the set. The item that collides is
  // then named in the failure message, and the earlier one is not.
  for (const auto& item : AllItems()) EXPECT_TRUE(folded.insert(FoldedMenuName(item->Name())).second) << item->Name();
}

TEST(MenuBar1, QuitAndAboutAreThePlatformsOwnItemsAtTheEndOfFile) {
  auto file = MenuBar1()->Child("FileMenu");
  // With File's 13 items, Quit is at index 11 and About at index 12. dynamic_pointer_cast tests
  // the object's actual class rather than its name.
  auto quit = file->Item(file->Count() - 2);
  auto about = file->Item(file->Count() - 1);
  EXPECT_EQ(quit->Name(), "FileQuit");
  EXPECT_NE(std::dynamic_pointer_cast<QuitMenuItem>(quit), nullptr);
  EXPECT_EQ(about->Name(), "FileAbout");
  EXPECT_NE(std::dynamic_pointer_cast<AppleMenuItem>(about), nullptr);
  // Every other item must fail both casts, so no second Quit or About object hides elsewhere in
  // the tree.
  for (const auto& item : AllItems()) {
    if (item == quit || item == about) continue;
    EXPECT_EQ(std::dynamic_pointer_cast<QuitMenuItem>(item), nullptr) << item->Name();
    EXPECT_EQ(std::dynamic_pointer_cast<AppleMenuItem>(item), nullptr) << item->Name();
  }
}

TEST(MenuBar1, SubmenuItemsHangBelowTheirHeaders) {
  auto bar = MenuBar1();
  auto paste = bar->Lookup("PasteAsPicture");
  ASSERT_TRUE(paste);
  // Parent steps one level up at a time: PasteAsPicture is under EditPaste, which is under
  // EditMenu.
  EXPECT_EQ(paste->Parent()->Name(), "EditPaste");
  EXPECT_EQ(paste->Parent()->Parent()->Name(), "EditMenu");
  // Child looks only at direct children, unlike Lookup, so a submenu item is not found from its
  // grandparent.
  EXPECT_EQ(bar->Child("EditMenu")->Child("PasteAsPicture"), nullptr);
  // The Lookup result is used without a check here, so a missing item ends the test instead of
  // failing one expectation.
  EXPECT_EQ(bar->Lookup("FileTransparenciesRemoveAll")->Parent()->Name(), "TransparencyFileTransparencies");
}

// Submenu headers follow their items: Paste, Rotate and Mirror, auto-enabled
// themselves, are not usable while none of their items is.
TEST(MenuBar1, WithoutAnyEnablingOnlyAutoEnabledItemsAreUsable) {
  auto bar = MenuBar1();
  // No EnableMenuItems handler is set, so after PrepareForUse only the auto-enable flag and the
  // submenu rule decide what is usable.
  bar->PrepareForUse();
  // FlatColorsMake and FlatColorsShadesBig are auto-enabled items inside a submenu. Their header,
  // ColorsFlatColors, is usable because items of its own are.
  for (const char* name : {"FileQuit", "FileAbout", "EditPoints", "ColorsFlatColors", "FlatColorsMake",
                           "FlatColorsShadesBig", "ShapeOpenLibrary", "TextureOpenFolder"})
    EXPECT_TRUE(bar->Lookup(name)->Enabled()) << name;
  // EditFlip and the rest are off themselves, while EditPaste, EditRotate and EditMirror are on
  // but have only items that are off.
  for (const char* name : {"EditPaste", "EditRotate", "EditMirror", "EditFlip", "FileNew", "MaskToggleonoff",
                           "GradientColorsEdit", "SelectionRemoveAll"})
    EXPECT_FALSE(bar->Lookup(name)->Enabled()) << name;
}

}  // namespace
}  // namespace tessel
