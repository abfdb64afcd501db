/*
 * Tests the layer commands of a TesselPicture: adding, moving, deleting and duplicating layers,
 * clearing the background, deleting all layers, visibility, and transparency and texture. Each
 * test starts from an 8 x 6 document with a green background. Helpers read icons by briefly moving
 * the icon list's current index and putting it back. After each command, the tests check that the
 * icon list still has one entry per surface and that its current index is the current layer. Tests
 * that loop over cases call SetUp again, so every case starts from a new document.
 */
#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "document/globals_factories.h"
#include "document/tessel_picture.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "support/message_capture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// An 8 x 6 document with a green background.
class LayerCommands : public ::testing::Test {
 protected:
  // ASSERT_FALSE ends the test before the background is set if the document could not be made.
  void SetUp() override {
    doc = std::make_shared<TesselPicture>(8, 6, 72, "Test");
    ASSERT_FALSE(doc->geterror());
    doc->SetBackgroundPicture(*Solid(8, 6, kGreen));
  }

  // Adds n layers; returns them from index 1 (index 0 empty).
  std::vector<std::shared_ptr<mLayer>> AddLayers(int n) {
    // The returned vector is a copy of the shared pointers, so later comparisons catch a
    // reordering by identity.
    for (int i = 0; i < n; ++i) doc->AddLayer();
    return doc->layers;
  }

  // The icon of surface i, the stored object itself.
  std::shared_ptr<Picture> Icon(int i) {
    // Restoring the saved index means reading an icon never changes which icon is current, which
    // ExpectIconsFollowSurfaces checks.
    const std::int32_t current = doc->layericons->getcurrent();
    doc->layericons->setcurrent(i);
    auto icon = doc->layericons->getobject().As<Picture>();
    doc->layericons->setcurrent(current);
    return icon;
  }
  std::vector<std::shared_ptr<Picture>> Icons() {
    std::vector<std::shared_ptr<Picture>> icons;
    for (int i = 0; i < doc->layericons->getnumber(); ++i) icons.push_back(Icon(i));
    return icons;
  }

  // One icon per surface, and the current icon is the current surface's.
  void ExpectIconsFollowSurfaces() {
    // The background has its own icon at index 0, so two layers mean three icons.
    EXPECT_EQ(doc->layericons->getnumber(), doc->getnumoflayers() + 1);
    EXPECT_EQ(doc->layericons->getcurrent(), doc->getlayer());
  }

  std::shared_ptr<TesselPicture> doc;
};

TEST_F(LayerCommands, AddLayerAppendsACurrentLayerWithTheBackgroundsPen) {
  doc->SetPenSize(5);
  doc->SetPenColor(kBlue);
  doc->AddLayer();
  doc->AddLayer();
  EXPECT_EQ(doc->getnumoflayers(), 2);
  EXPECT_EQ(doc->getlayer(), 2);
  ExpectIconsFollowSurfaces();
  const Graphics& g = doc->layers[2]->GetGraphics();
  EXPECT_EQ(g.PenWidth, 5);
  EXPECT_EQ(g.PenHeight, 5);
  EXPECT_EQ(g.ForeColor, kBlue);
  // This is the index of the last shape: -1 means none, and a layer with one shape gives 0 in the
  // duplicate test.
  EXPECT_EQ(doc->layers[2]->GetNumberOfShapes(), -1);
  // An all-white mask means the new layer shows nothing over the composite.
  EXPECT_TRUE(AllOf(*doc->layers[2]->theMask, 0, 0, 8, 6, kWhite));
  EXPECT_FALSE(doc->getmodified());
}

TEST_F(LayerCommands, LayerUpAndDownMoveLayerAndIconTogether) {
  auto layers = AddLayers(3);
  auto icons = Icons();
  doc->LayerUp();  // the top layer: nothing
  EXPECT_EQ(doc->layers, layers);
  EXPECT_EQ(doc->getlayer(), 3);

  doc->SelectLayer(1);
  doc->LayerDown();  // layer 1: nothing
  EXPECT_EQ(doc->layers, layers);
  EXPECT_EQ(doc->getlayer(), 1);

  doc->SelectLayer(2);
  // Layer 2 swaps with layer 1, its icon swaps too, and the selection follows it down to index 1.
  doc->LayerDown();
  EXPECT_EQ(doc->layers[1], layers[2]);
  EXPECT_EQ(doc->layers[2], layers[1]);
  EXPECT_EQ(Icon(1), icons[2]);
  EXPECT_EQ(Icon(2), icons[1]);
  EXPECT_EQ(doc->getlayer(), 1);
  ExpectIconsFollowSurfaces();

  // The layer first at index 2 and now at 1 rises twice, from 1 to 2 and then 2 to 3, with its
  // icon.
  doc->LayerUp();
  doc->LayerUp();
  EXPECT_EQ(doc->layers[3], layers[2]);
  EXPECT_EQ(Icon(3), icons[2]);
  EXPECT_EQ(doc->getlayer(), 3);
  ExpectIconsFollowSurfaces();

  doc->SelectLayer(0);
  doc->LayerUp();  // the background never moves
  doc->LayerDown();
  EXPECT_EQ(doc->getnumoflayers(), 3);
  EXPECT_EQ(Icon(0), icons[0]);
}

TEST_F(LayerCommands, DeleteLayerSelectsTheLayerAboveOrTheNewTop) {
  struct Case {
    int layers, current, selected;
    int keptAtSelected;  // original index of the layer now selected (0: background)
  } cases[] = {{1, 1, 0, 0}, {3, 3, 2, 2}, {3, 1, 1, 2}, {3, 2, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layers << " layers, deleting " << c.current);
    // Calling SetUp again replaces doc, so each case starts with no layers.
    SetUp();
    auto layers = AddLayers(c.layers);
    auto icons = Icons();
    doc->SelectLayer(c.current);
    doc->DeleteLayer();
    EXPECT_EQ(doc->getnumoflayers(), c.layers - 1);
    EXPECT_EQ(doc->getlayer(), c.selected);
    // Index 0 of the saved vector is not a layer, so for the background only the icon is compared.
    if (c.keptAtSelected > 0) {
      EXPECT_EQ(doc->layers[c.selected], layers[c.keptAtSelected]);
    }
    EXPECT_EQ(Icon(c.selected), icons[c.keptAtSelected]);
    ExpectIconsFollowSurfaces();
  }
  doc->SelectLayer(0);
  doc->DeleteLayer();  // the background: nothing
  EXPECT_EQ(doc->layericons->getnumber(), doc->getnumoflayers() + 1);
}

TEST_F(LayerCommands, DuplicateLayerCopiesTheShapesOverTheComposite) {
  doc->AddLayer();
  Paint(*doc->layers[1], 0, 0, 8, 6, kRed);
  auto shape = std::make_shared<mBrush>();
  shape->ChangeShape(Solid(4, 6, kBlack));
  doc->AddShapeToLayer(shape);
  // The shape's four black columns become black in the layer's mask, which shows red there.
  doc->RenderLayerMask();  // the red layer shows in columns 0 to 3
  doc->DuplicateLayer();

  ASSERT_EQ(doc->getnumoflayers(), 2);
  EXPECT_EQ(doc->getlayer(), 2);
  ExpectIconsFollowSurfaces();
  auto copy = doc->layers[2];
  // One shape gives a last index of 0; the copy holds its own brush and not the source's.
  ASSERT_EQ(copy->GetNumberOfShapes(), 0);
  EXPECT_NE(copy->GetShape(0), shape);
  EXPECT_TRUE(AllOf(*copy->GetShape(0)->dab, 0, 0, 4, 6, kBlack));
  EXPECT_TRUE(AllOf(*copy->theMask, 0, 0, 4, 6, kBlack));
  EXPECT_TRUE(AllOf(*copy->theMask, 4, 0, 4, 6, kWhite));
  // Its pixels are the composite taken before it existed; its undo snapshot too.
  EXPECT_TRUE(AllOf(*copy, 0, 0, 4, 6, kRed));
  EXPECT_TRUE(AllOf(*copy, 4, 0, 4, 6, kGreen));
  // The undo snapshot equals the pixels, so undo on the copy starts from the composite.
  EXPECT_TRUE(SamePixels(*copy->undo->GetBuffer(), *copy));
  EXPECT_EQ(doc->layers[1]->GetShape(0), shape);  // the source keeps its own
  EXPECT_EQ(doc->layers[1]->GetNumberOfShapes(), 0);
}

TEST_F(LayerCommands, DuplicatingAHiddenLayerLeavesItOutOfTheComposite) {
  doc->AddLayer();
  Paint(*doc->layers[1], 0, 0, 8, 6, kRed);
  Paint(*doc->layers[1]->theMask, 0, 0, 8, 6, kBlack);
  doc->ToggleLayerVisibility();
  doc->DuplicateLayer();  // no shapes: a visible layer that shows nothing
  auto copy = doc->layers[2];
  EXPECT_TRUE(copy->GetVisible());
  EXPECT_TRUE(AllOf(*copy, 0, 0, 8, 6, kGreen));
  EXPECT_TRUE(AllOf(*copy->theMask, 0, 0, 8, 6, kWhite));
}

TEST_F(LayerCommands, DuplicateLayerWithoutMemoryForTheCompositeAddsNothing) {
  doc->AddLayer();
  MessageCapture messages;
  {
    // The inner block limits the memory failure to the duplicate call, so the checks run with
    // memory back.
    FailPixelMemory noPictures(8 * 6 * 4);
    doc->DuplicateLayer();
  }
  EXPECT_EQ(doc->getnumoflayers(), 1);
  EXPECT_EQ(doc->getlayer(), 1);
  ExpectIconsFollowSurfaces();
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Picture initialization failed. It is advisable to save and quit"});
}

TEST_F(LayerCommands, ClearBackgroundKeepsTheCurrentLayer) {
  doc->GetGraphics().FillRect(0, 0, 2, 2);
  // This records a step on the background; ClearBackground must drop it, as CanUndo below shows.
  doc->MakeUndoBuffer(Globals::MakeRect(0, 0, 2, 2));
  AddLayers(2);
  doc->SelectLayer(2);
  doc->ClearBackground();
  EXPECT_EQ(doc->getlayer(), 2);
  ExpectIconsFollowSurfaces();
  doc->SelectLayer(0);
  EXPECT_TRUE(AllOf(*doc->GetCanvas(), 0, 0, 8, 6, kWhite));
  EXPECT_FALSE(doc->CanUndo());
  EXPECT_TRUE(AllOf(*Icon(0), 0, 0, 100, 100, kWhite));
  EXPECT_EQ(doc->getnumoflayers(), 2);
}

TEST_F(LayerCommands, DeleteAllLayersLeavesTheBackgroundsIconAlone) {
  // With n 0 this checks that deleting when no layers exist leaves the single background icon.
  for (int n : {0, 3}) {
    SetUp();
    AddLayers(n);
    doc->DeleteAllLayers();
    EXPECT_EQ(doc->getnumoflayers(), 0);
    EXPECT_EQ(doc->getlayer(), 0);
    EXPECT_EQ(doc->layericons->getnumber(), 1);
    EXPECT_TRUE(AllOf(*Icon(0), 0, 0, 100, 100, kGreen));
  }
}

TEST_F(LayerCommands, VisibilityTogglesOnLayersOnly) {
  doc->ToggleLayerVisibility();  // the background: nothing
  EXPECT_TRUE(doc->GetLayerVisibility());
  doc->AddLayer();
  doc->ToggleLayerVisibility();
  EXPECT_FALSE(doc->layers[1]->GetVisible());
  doc->ToggleLayerVisibility();
  EXPECT_TRUE(doc->layers[1]->GetVisible());
  ExpectIconsFollowSurfaces();
}

TEST_F(LayerCommands, LayerTransparencyAndTextureReachEveryShapeAndRedrawTheIcon) {
  doc->AddLayer();
  Paint(*doc->layers[1], 0, 0, 8, 6, kRed);
  Paint(*doc->layers[1]->theMask, 0, 0, 8, 6, kBlack);  // as read from a file
  // Without shapes the mask read from the layer stays, yet the icon is redrawn and shows red at
  // its centre.
  doc->SetLayerTransparency(kWhite);                    // no shapes: the mask stays, the icon is redrawn
  EXPECT_TRUE(AllOf(*doc->layers[1]->theMask, 0, 0, 8, 6, kBlack));
  EXPECT_EQ(Icon(1)->Pixel(50, 50), kRed);

  auto shape = std::make_shared<mBrush>();
  shape->ChangeShape(Solid(8, 6, kBlack));
  doc->AddShapeToLayer(shape);
  // With a shape present, the white texture leaves the whole mask white and the icon centre white.
  doc->SetLayerTexture(kWhite);
  EXPECT_TRUE(AllOf(*doc->layers[1]->theMask, 0, 0, 8, 6, kWhite));
  EXPECT_EQ(Icon(1)->Pixel(50, 50), kWhite);
  // Once layer 1's transparency is 0x000000, the black texture gives an all-black mask.
  doc->ChangeTransparencyOfLayer(1, 0x000000);
  doc->SetLayerTexture(kBlack);
  EXPECT_TRUE(AllOf(*doc->layers[1]->theMask, 0, 0, 8, 6, kBlack));
  // Index 5 is past the single layer, so the mask stays black.
  doc->ChangeTransparencyOfLayer(5, 0xFFFFFF);  // no such layer: nothing
  EXPECT_TRUE(AllOf(*doc->layers[1]->theMask, 0, 0, 8, 6, kBlack));
}

}  // namespace
}  // namespace tessel
