/*
 * Checks which menu items the application enables for each state of the open pictures, the
 * clipboard, the colour and transparency sources, the material lists and mask-layer recording. The
 * fixture builds a menu bar of the kMenus items with auto-enable switched off, so only the
 * application's own enabling can turn an item on. It then registers the application and gives
 * every list a strip. Enabled() readies the bar for a showing and collects the names of the
 * enabled items. The tests compare that set with unions of the named groups below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/answers/modal.h"
#include "platform/menus/menu_bar.h"
#include "support/app_fixture.h"

namespace tessel {
namespace {

using Names = std::set<std::string>;

// The items the application enables, as they hang in the menus.
const std::vector<std::pair<std::string, std::vector<std::string>>> kMenus = {
    {"FileMenu",
     {"FileNew", "FileOpen", "FileClose", "FileSave", "FileSaveAs", "FileExport", "FilePageSetup", "FilePrint"}},
    {"EditMenu", {"EditCopy", "EditErase", "EditChangeSize"}},
    {"EditPaste", {"PasteAsPicture", "PasteAsSelection", "PasteAsColor", "PasteAsTexture", "PasteAsTransparency"}},
    {"ColorsFileColors",
     {"FileColorsOpenFolder", "FileColorsAppendFolder", "FileColorsAppendPicture", "FileColorsStorePicture",
      "FileColorsSaveToFolder", "FileColorsRemoveCurrent", "FileColorsRemoveAll"}},
    {"ColorsGradientColors", {"GradientColorsEdit"}},
    {"ShapeMenu", {"ShapeAppendLibrary", "ShapeSaveLibrary", "ShapeSaveAsLibrary", "ShapeCloseLibrary"}},
    {"TextureMenu",
     {"TextureAppendFolder", "TextureAppendPicture", "TextureStorePicture", "TextureSaveToFolder",
      "TextureRemoveCurrent", "TextureRemoveAll"}},
    {"TransparencyFileTransparencies",
     {"FileTransparenciesOpenFolder", "FileTransparenciesAppendFolder", "FileTransparenciesAppendPicture",
      "FileTransparenciesStorePicture", "FileTransparenciesSaveToFolder", "FileTransparenciesRemoveCurrent",
      "FileTransparenciesRemoveAll"}},
    {"TransparencyGradientTransparencies", {"GradientTransparenciesEdit"}},
};

// The clipboard-driven items, enabled whenever the clipboard holds a picture, as
// AnOpenPictureAndAClipboardPicture expects.
const Names kPaste = {"PasteAsPicture", "PasteAsSelection", "PasteAsColor", "PasteAsTexture", "PasteAsTransparency"};
// The items enabled in every state except while a mask layer is being recorded.
const Names kCreation = {"FileNew", "FileOpen", "FilePageSetup"};
// Includes TextureStorePicture, which follows the open picture rather than the texture list.
const Names kPictureCommands = {"EditChangeSize", "EditCopy", "EditErase",  "FileClose",          "FileExport",
                                "FilePrint",      "FileSave", "FileSaveAs", "TextureStorePicture"};
// Leaves out FileColorsStorePicture, which the cases enable on the colour source alone, even with
// the list empty.
const Names kColorItems = {"FileColorsRemoveAll",    "FileColorsRemoveCurrent", "FileColorsSaveToFolder",
                           "FileColorsAppendFolder", "FileColorsAppendPicture", "FileColorsOpenFolder"};
// Has no open-folder item, since kMenus gives the texture menu none, and its store item sits in
// kPictureCommands.
const Names kTextureItems = {"TextureRemoveAll", "TextureRemoveCurrent", "TextureSaveToFolder", "TextureAppendFolder",
                             "TextureAppendPicture"};
const Names kTransparencyItems = {"FileTransparenciesRemoveAll",     "FileTransparenciesRemoveCurrent",
                                  "FileTransparenciesSaveToFolder",  "FileTransparenciesAppendFolder",
                                  "FileTransparenciesAppendPicture", "FileTransparenciesOpenFolder"};

// Set union. The left set is taken by value, so chained sums never change the named constants.
Names operator+(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

class MenuEnablingTest : public testing::AppTest {
 protected:
  MenuEnablingTest() {
    for (const auto& [menu, items] : kMenus) {
      // Each menu title uses the same text for its name and caption, and so does each item below
      // it.
      auto title = std::make_shared<MenuItem>(menu, menu);
      for (const auto& name : items) {
        auto item = std::make_shared<MenuItem>(name, name);
        // With auto-enable off, every enabled item found later was switched on by the application.
        item->SetAutoEnable(false);
        title->Append(item);
      }
      bar->Append(title);
    }
    app->SetMenuBar(bar);
    app->Register();
    // The lists are swapped for empty ones, and each strip shows its list, so the enabling rules
    // read a known empty state.
    StartWithNoPicture();
    for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies, &app->shapes})
      *list = std::make_shared<mMaterialList>();
    window->ColorControl()->SetList(app->fileColors);
    window->TextureControl()->SetList(app->textures);
    window->TransparencyControl()->SetList(app->fileTransparencies);
    window->ShapeControl()->SetList(app->shapes);
  }

  // The application's items usable after the menus are readied for a showing.
  Names Enabled() {
    // Readying the bar is what runs the enabling code. It can beep, which some tests count.
    bar->PrepareForUse();
    Names enabled;
    for (const auto& [menu, items] : kMenus)
      for (const auto& name : items)
        if (bar->Lookup(name)->Enabled()) enabled.insert(name);
    return enabled;
  }

  // One colour item is enough to make a list non-empty. The append also marks the list modified,
  // which is what ShapeSaveLibrary depends on.
  static void Fill(mMaterialList& list) { list.append(Variant(RGB(1, 2, 3))); }

  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
};

TEST_F(MenuEnablingTest, NoPictureNoClipboardFlatSources) {
  EXPECT_EQ(Enabled(), kCreation);
  EXPECT_EQ(script->Beeps(), 0);
}

TEST_F(MenuEnablingTest, AnOpenPictureAndAClipboardPicture) {
  app->AppendNewPicture(Small("A"));
  EXPECT_EQ(Enabled(), kCreation + kPictureCommands);
  Clipboard().SetPicture(*Picture::New(2, 2));
  EXPECT_EQ(Enabled(), kCreation + kPictureCommands + kPaste);
}

TEST_F(MenuEnablingTest, SourcesAndStrips) {
  struct Case {
    std::string colorType, transparencyType;
    bool listsHoldItems;
    Names expected;
  };
  // The texture items follow only the texture list's contents. The colour file items need the
  // "file" colour source as well as items, while the gradient edit items need the "gradient"
  // source.
  const std::vector<Case> cases = {
      {"file", "flat", false, {"FileColorsStorePicture"}},
      {"file", "flat", true, kColorItems + kTextureItems + Names{"FileColorsStorePicture"}},
      {"gradient", "gradient", false, {"GradientColorsEdit", "GradientTransparenciesEdit"}},
      {"gradient", "file", true,
       kTextureItems + kTransparencyItems + Names{"GradientColorsEdit", "FileTransparenciesStorePicture"}},
      {"flat", "flat", true, kTextureItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colorType + " " + c.transparencyType + (c.listsHoldItems ? " with items" : " empty"));
    window->colorType = c.colorType;
    window->transparencyType = c.transparencyType;
    // Each case resets all three lists, so no contents carry over from the previous case.
    for (auto* list : {&app->fileColors, &app->textures, &app->fileTransparencies}) {
      (*list)->eraseall();
      if (c.listsHoldItems) Fill(**list);
    }
    EXPECT_EQ(Enabled(), c.expected + kCreation);
  }
}

TEST_F(MenuEnablingTest, ShapeLibraryItems) {
  EXPECT_EQ(Enabled(), kCreation);
  Fill(*app->shapes);
  const Names library = {"ShapeCloseLibrary", "ShapeSaveAsLibrary", "ShapeAppendLibrary"};
  // A freshly filled library is modified, so ShapeSaveLibrary is enabled. Clearing the mark
  // disables it while the other three stay on.
  EXPECT_EQ(Enabled(), kCreation + library + Names{"ShapeSaveLibrary"});
  app->shapes->setmodified(false);
  EXPECT_EQ(Enabled(), kCreation + library);
}

TEST_F(MenuEnablingTest, WhileAMaskLayerIsRecorded) {
  window->colorType = "file";
  window->transparencyType = "file";
  Fill(*app->fileColors);
  // While recording, the creation items are withheld as well, so the result has no kCreation.
  window->drawingToLayer = true;
  // No picture open: one beep.
  EXPECT_EQ(Enabled(), kColorItems);
  EXPECT_EQ(script->Beeps(), 1);

  window->drawingToLayer = false;
  app->AppendNewPicture(Small("A"));
  window->drawingToLayer = true;
  Clipboard().SetPicture(*Picture::New(2, 2));
  // The paste items follow the clipboard; the others that make, close or store a
  // picture wait. Two beeps a pass.
  EXPECT_EQ(Enabled(), kColorItems + kPaste);
  // The count is cumulative: 1 from the first pass plus 2 from this one gives 3.
  EXPECT_EQ(script->Beeps(), 3);
}

}  // namespace
}  // namespace tessel
