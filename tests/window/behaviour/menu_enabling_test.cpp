/*
 * Checks which menu items the document window's enable event turns on, one window state at a time,
 * against exact sets of item names. The fixture builds the menu bar, hands it to the application
 * and gives the shape, texture and stored-selection strips lists of their own. Each case resets
 * the shared window to one baseline, applies its own state, and then Enabled() resets the bar,
 * runs the event and gathers the enabled items. A second test checks that the event leaves items
 * on that were already on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/menu_item_accessors.h"
#include "brushes/m_brush.h"
#include "document/globals_factories.h"
#include "startup/menu_bar1.h"
#include "window_fixture.h"

namespace tessel {
namespace {

using Names = std::set<std::string>;

// The first set is taken by value, so each case builds its expected set from the named groups
// without changing them; names in both sets appear once.
Names operator+(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The window's items that enable themselves are left out: the window never has a say
// over them.
const Names kWholePicture = {"EditBlur",
                             "EditColorize",
                             "EditFlip",
                             "EditGrayScale",
                             "EditInvert",
                             "EditMax",
                             "EditMin",
                             "EditRotateRight",
                             "EditRotateLeft",
                             "EditFlipHorizontal",
                             "EditFlipVertical",
                             "MirrorHorizontalRight",
                             "MirrorHorizontalLeft",
                             "MirrorVerticalTop",
                             "MirrorVerticalBottom"};
// Cases with no layers expect neither of these, and the background-selected case still expects
// both, so they follow only whether layers exist.
const Names kLayersPresent = {"EditFlattenPicture", "EditClearBackground"};
const Names kMaskLayer = {"MaskDelete", "MaskOpacity", "MaskSetTexture", "MaskToggleonoff", "MaskDuplicate"};
const Names kColorOrder = {"ColorsRotate", "ColorsFlipHorizontal", "ColorsFlipVertical"};
const Names kTransparencyOrder = {"TransparencyRotate", "TransparencyFlipHorizontal", "TransparencyFlipVertical"};
const Names kShapeItems = {"ShapeDelete", "ShapeFlipHorizontal", "ShapeFlipVertical", "ShapeRotate"};
const Names kTextureItems = {"TextureFlipHorizontal", "TextureFlipVertical", "TextureRotate"};
const Names kSelectionItems = {"SelectionStoreColor", "SelectionStoreShape", "SelectionRemoveCurrent",
                               "SelectionRemoveAll"};

class WindowMenuEnablingTest : public testing::WindowTest {
 protected:
  WindowMenuEnablingTest() {
    bar->Constructor();
    app->SetMenuBar(bar);
    // The cases erase and fill these three strips through GetList(), so each strip gets a list of
    // its own here.
    for (auto* strip : {&window->ShapeControl, &window->TextureControl, &window->BrushControl})
      (*strip)->SetList(std::make_shared<mMaterialList>());
  }

  // The window's items (those it enables, without the ones that enable themselves)
  // usable after the bar is reset and the window's enable event has run.
  Names Enabled() {
    bar->PrepareForUse();
    window->Event_EnableMenuItems();
    Names enabled;
    for (const auto& accessor : MenuItemAccessors()) {
      auto item = accessor.get();
      // The name recorded is the accessor's name, so the expected sets must spell names exactly as
      // the accessors do.
      if (item && !item->AutoEnable() && item->Enabled()) enabled.insert(std::string(accessor.name));
    }
    return enabled;
  }

  // The 8 x 6 ramp with n layers and layer `selected` current, shown.
  std::shared_ptr<TesselPicture> ShowLayers(int n, int selected) {
    auto p = RampPicture();
    for (int i = 0; i < n; ++i) AddLayerShowing(*p, Color(255, 0, 0), i, 0, 1, 1);
    // Layers count from 1 here and 0 is the background: "layer 1 of 3" selects 1, and "the
    // background selected" selects 0.
    p->SelectLayer(selected);
    Show(p);
    return p;
  }

  // Two steps recorded on the current surface and one undone.
  static void CanUndoAndRedo(TesselPicture& p) {
    p.MakeUndoBuffer(Globals::MakeRect(0, 0, 2, 2));
    // Two steps are recorded because undoing the only step would leave nothing to undo, and the
    // case would lose EditUndo.
    p.MakeUndoBuffer(Globals::MakeRect(0, 0, 2, 2));
    p.UndoAction();
  }

  std::shared_ptr<class MenuBar1> bar = std::make_shared<class MenuBar1>();
};

TEST_F(WindowMenuEnablingTest, EachWindowStateEnablesExactlyItsItems) {
  struct Case {
    std::string state;
    std::function<void()> make;
    Names expected;
  };
  // One item is enough for a strip's group to be expected; the reset makes the strip take in the
  // new item.
  const auto fill = [](mMaterialControl& strip) {
    strip.GetList()->append(Variant(Color(1, 2, 3)));
    strip.ResetStrip();
  };
  // Layer moves go only toward an existing neighbour: with 3 layers, layer 2 expects MaskUp and
  // MaskDown, layer 1 only MaskUp, and layer 3 only MaskDown.
  const std::vector<Case> cases = {
      {"no picture", [] {}, {}},
      {"a picture without layers", [&] { ShowLayers(0, 0); }, kWholePicture},
      {"a picture that can undo and redo", [&] { CanUndoAndRedo(*ShowLayers(0, 0)); },
       kWholePicture + Names{"EditUndo", "EditRedo"}},
      {"layer 1 of 1", [&] { ShowLayers(1, 1); }, kWholePicture + kLayersPresent + kMaskLayer},
      {"layer 2 of 3", [&] { ShowLayers(3, 2); },
       kWholePicture + kLayersPresent + kMaskLayer + Names{"MaskUp", "MaskDown"}},
      {"layer 1 of 3", [&] { ShowLayers(3, 1); }, kWholePicture + kLayersPresent + kMaskLayer + Names{"MaskUp"}},
      {"layer 3 of 3", [&] { ShowLayers(3, 3); }, kWholePicture + kLayersPresent + kMaskLayer + Names{"MaskDown"}},
      {"the background selected with layers", [&] { ShowLayers(2, 0); }, kWholePicture + kLayersPresent},
      {"recording with an undo and a redo step",
       [&] {
         CanUndoAndRedo(*ShowLayers(2, 1));
         // While recording, only EditUndo is expected: the whole-picture, layer and redo items are
         // left off, even with a picture with layers and a redo step.
         window->drawingToLayer = true;
       },
       {"EditUndo"}},
      {"colour source file", [&] { window->colorType = "file"; }, kColorOrder},
      {"colour source gradient", [&] { window->colorType = "gradient"; }, kColorOrder},
      {"colour source flat", [&] { window->colorType = "flat"; }, {}},
      {"transparency source file", [&] { window->transparencyType = "file"; }, kTransparencyOrder},
      {"transparency source gradient", [&] { window->transparencyType = "gradient"; }, kTransparencyOrder},
      {"transparency source flat", [&] { window->transparencyType = "flat"; }, {}},
      {"a filled shape strip", [&] { fill(*window->ShapeControl); }, kShapeItems},
      {"a filled texture strip", [&] { fill(*window->TextureControl); }, kTextureItems},
      {"a filled stored-selection strip", [&] { fill(*window->BrushControl); }, kSelectionItems},
      {"a pen brush with a shape", [&] { window->theBigShape = std::make_shared<mBrush>(); }, {"ShapeStore"}},
      {"all strips filled while recording without a picture",
       [&] {
         fill(*window->ShapeControl);
         fill(*window->TextureControl);
         fill(*window->BrushControl);
         // Recording without a picture still enables all three strip groups, so these groups
         // depend on the strips alone.
         window->drawingToLayer = true;
       },
       kShapeItems + kTextureItems + kSelectionItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Every case starts from no picture, flat sources, empty strips and no pen brush.
    window->thePicture = nullptr;
    window->drawingToLayer = false;
    window->colorType = "flat";
    window->transparencyType = "flat";
    window->theBigShape = nullptr;
    for (auto* strip : {&window->ShapeControl, &window->TextureControl, &window->BrushControl}) {
      (*strip)->GetList()->eraseall();
      (*strip)->ResetStrip();
    }
    c.make();
    // Whole sets are compared, so an item enabled that a case does not expect fails it as surely
    // as one that is missing.
    EXPECT_EQ(Enabled(), c.expected);
  }
}

TEST_F(WindowMenuEnablingTest, TheItemsThatEnableThemselvesStayEnabledAndNothingIsEverDisabled) {
  // Enabled by hand before the window's event: the event leaves it so.
  bar->PrepareForUse();
  // Every item is switched on by hand before the event runs; all must still be on afterwards.
  for (const auto& accessor : MenuItemAccessors())
    if (auto item = accessor.get()) item->Enable();
  window->Event_EnableMenuItems();
  for (const auto& accessor : MenuItemAccessors())
    if (auto item = accessor.get()) {
      EXPECT_TRUE(item->Enabled()) << accessor.name;
    }

  // (The Rotate and Mirror headers, auto-enabled too, follow their items instead.)
  bar->PrepareForUse();
  window->Event_EnableMenuItems();
  // These two are checked after a plain reset with the fixture's state, where no picture is shown.
  for (const char* name : {"FlatColorsMake", "FlatColorsShadesBig"}) EXPECT_TRUE(bar->Lookup(name)->Enabled()) << name;
}

}  // namespace
}  // namespace tessel
