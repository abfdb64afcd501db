#include "document/m_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "support/brush_probe.h"
#include "support/inside_a_yield.h"
#include "support/picture_checks.h"
#include "support/user_input.h"

namespace tessel {
namespace {

using namespace tessel::testing;

constexpr Color kHalfTransparent(128, 128, 128);

// A brush whose dab is a solid w x h block at (x, y).
std::shared_ptr<mBrush> Block(int w, int h, int x, int y) {
  auto brush = std::make_shared<mBrush>();
  brush->ChangeShape(Solid(w, h, kBlack));
  brush->Setxy(x, y);
  return brush;
}

int Level(const mLayer& layer, int x, int y) { return MaskLevel(layer.theMask->Pixel(x, y).Pixel()); }

class LayerShapes : public ::testing::Test {
 protected:
  std::shared_ptr<mLayer> layer = mLayer::New(8, 6, 4);
};

TEST_F(LayerShapes, MaskIsRenderedFromOpaqueAndHalfTransparentDabs) {
  layer->AddShape(Block(3, 2, 1, 1));
  auto half = Block(2, 2, 5, 3);
  half->ChangeTransparency(kHalfTransparent);
  layer->AddShape(half);
  layer->AddShape(Block(3, 3, 7, 5));                       // mostly outside: clipped
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kWhite));  // not rendered yet
  layer->RenderMask();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      int expected = 255;
      if (x >= 1 && x < 4 && y >= 1 && y < 3) expected = 0;
      if (x >= 5 && x < 7 && y >= 3 && y < 5) expected = 128;
      if (x == 7 && y == 5) expected = 0;
      EXPECT_NEAR(Level(*layer, x, y), expected, 1) << x << ", " << y;
    }
}

TEST_F(LayerShapes, WithoutShapesTheRenderedMaskIsWhite) {
  Paint(*layer->theMask, 0, 0, 8, 6, kBlack);
  layer->RenderMask();
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kWhite));
  EXPECT_EQ(layer->GetNumberOfShapes(), -1);
  EXPECT_EQ(layer->GetShape(0), nullptr);
}

TEST_F(LayerShapes, AddShapeKeepsTheCallersBrushAndTurnsItBlack) {
  auto brush = Block(2, 2, 0, 0);
  brush->ChangeColor(kBlue);
  layer->AddShape(brush);
  EXPECT_EQ(layer->GetShape(0), brush);
  EXPECT_TRUE(AllOf(*brush->dab, 0, 0, 2, 2, kBlack));
  EXPECT_TRUE(AllOf(*brush->GetColor(), 0, 0, 2, 2, kBlack));
  // The very object: a later change to it changes the layer's shape.
  brush->ChangeShape(Solid(4, 4, kBlack));
  layer->RenderMask();
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 4, 4, kBlack));

  layer->AddShape(Block(1, 1, 0, 0));
  layer->AddShapeAndRender(Block(1, 1, 6, 0));  // colour left as it is: red
  EXPECT_EQ(layer->GetNumberOfShapes(), 2);
  EXPECT_TRUE(AllOf(*layer->GetShape(2)->dab, 0, 0, 1, 1, kRed));
  EXPECT_NE(Level(*layer, 6, 0), 255);
}

// A mask left white is not erased again, so rendering must still notice every way
// the mask can have been written since: each of these leaves only the dab black.
TEST(LayerShapesRendering, RenderingErasesWhateverWasWrittenIntoTheMaskSince) {
  const std::vector<std::pair<const char*, std::function<void(mLayer&)>>> writes = {
      {"painted", [](mLayer& l) { Paint(*l.theMask, 0, 0, 8, 6, kBlack); }},
      {"one pixel set", [](mLayer& l) { l.theMask->SetPixel(7, 5, kBlack); }},
      {"a row written", [](mLayer& l) { l.theMask->ScanLine(4)[2] = kBlack.Pixel(); }},
      {"another mask put in", [](mLayer& l) { l.theMask = Solid(8, 6, kBlack); }},
  };
  for (const auto& [how, write] : writes) {
    for (const bool renderedBefore : {false, true}) {
      auto layer = mLayer::New(8, 6, 2);
      layer->AddShape(Block(2, 2, 0, 0));
      if (renderedBefore) layer->RenderMask();
      write(*layer);
      layer->RenderMask();
      EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 2, 2, kBlack)) << how;
      EXPECT_EQ(CountOf(*layer->theMask, kWhite), 8 * 6 - 4) << how << (renderedBefore ? ", rendered before" : "");
      layer->EraseMask();
      EXPECT_EQ(CountOf(*layer->theMask, kWhite), 8 * 6) << how;
    }
  }
}

// The rendered mask is byte for byte what drawing each dab as a masked picture onto
// a white mask gives, for overlapping dabs of random sizes, greys and textures, some
// hanging over the edges.
TEST(LayerShapesRendering, MaskMatchesDrawingEachDabAsAMaskedPicture) {
  constexpr int kW = 61, kH = 47;
  auto layer = mLayer::New(kW, kH, 2);
  auto expected = Picture::New(kW, kH);
  std::mt19937 random(7);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int i = 0; i < 40; ++i) {
    const int w = between(1, 37), h = between(1, 29);
    auto brush = RandomGreyBrush(random, w, h, i % 3 == 0);
    brush->Setxy(between(-20, kW - 5), between(-20, kH - 5));
    layer->AddShape(brush);
    expected->GetGraphics().DrawPicture(*brush->dab, brush->x, brush->y);
  }
  layer->RenderMask();
  const auto* got = layer->theMask->ConstBits();
  const auto* want = expected->ConstBits();
  for (int k = 0; k < kW * kH; ++k) ASSERT_EQ(got[k], want[k]) << "pixel " << k % kW << ", " << k / kW;
}

// Shapes copied from a few brushes, as a recording keeps them, share one black dab
// per run of copies, and rendering draws a dab it meets more than once through the
// dab's premultiplied copy. The mask must be byte for byte what drawing every dab
// through its own mask row by row gives, dab after dab, with unshared dabs among
// them and dabs hanging over the edges; and the same when rendered again.
TEST(LayerShapesRendering, SharedDabsGiveTheMaskOfEachDabDrawnAlone) {
  constexpr int kW = 61, kH = 47;
  std::mt19937 random(13);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<std::shared_ptr<mBrush>> sources;
  for (int k = 0; k < 3; ++k) sources.push_back(RandomGreyBrush(random, between(1, 30), between(1, 25), k == 1));
  auto layer = mLayer::New(kW, kH, 2);
  auto expected = Picture::New(kW, kH);
  std::set<const Picture*> dabs;
  constexpr int kShapes = 70;
  for (int i = 0; i < kShapes; ++i) {
    auto shape = std::make_shared<mBrush>();
    if (i % 11 == 5) {
      shape = RandomGreyBrush(random, between(1, 20), between(1, 20), false);
    } else {
      shape->CopyBrush(*sources[std::size_t(i / 7 % 3)]);
    }
    shape->Setxy(between(-20, kW - 5), between(-20, kH - 5));
    layer->AddShape(shape);
    const Picture& dab = *shape->dab;
    expected->GetGraphics().DrawRegionThroughMask(dab, *dab.ExistingMask(), 0, 0, dab.Width(), dab.Height(), shape->x,
                                                  shape->y);
    dabs.insert(&dab);
  }
  ASSERT_LT(dabs.size(), std::size_t(kShapes / 3)) << "the copies did not share their dabs";
  for (int rendering = 0; rendering < 2; ++rendering) {
    layer->RenderMask();
    const auto* got = layer->theMask->ConstBits();
    const auto* want = expected->ConstBits();
    for (int k = 0; k < kW * kH; ++k)
      ASSERT_EQ(got[k], want[k]) << "rendering " << rendering << ", pixel " << k % kW << ", " << k / kW;
  }
}

TEST_F(LayerShapes, ChangingEveryShapeRendersTheMaskAgainUnlessThereAreNone) {
  Paint(*layer->theMask, 0, 0, 8, 6, kBlack);  // as read from a file
  layer->ChangeAllTransparencies(kHalfTransparent);
  layer->ChangeAllTextures(kWhite);
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kBlack));

  layer->AddShape(Block(2, 2, 0, 0));
  layer->AddShape(Block(2, 2, 4, 0));
  layer->ChangeAllTransparencies(kHalfTransparent);
  EXPECT_NEAR(Level(*layer, 0, 0), 128, 1);
  EXPECT_NEAR(Level(*layer, 5, 1), 128, 1);
  EXPECT_EQ(Level(*layer, 3, 3), 255);
  layer->ChangeAllTextures(kWhite);  // a white texture shows nothing
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kWhite));

  layer->ChangeTransparency(1, kBlack);        // one shape, no rendering
  layer->ChangeShape(7, Solid(1, 1, kBlack));  // no such shape: nothing
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kWhite));
}

TEST_F(LayerShapes, ClearEmptiesPixelsMaskShapesAndUndo) {
  Paint(*layer, 0, 0, 8, 6, kRed);
  layer->undo->MakeUndoBuffer(0, 0, 8, 6);
  layer->AddShape(Block(2, 2, 0, 0));
  layer->RenderMask();
  layer->Clear();
  EXPECT_TRUE(AllOf(*layer, 0, 0, 8, 6, kWhite));
  EXPECT_TRUE(AllOf(*layer->theMask, 0, 0, 8, 6, kWhite));
  EXPECT_EQ(layer->GetNumberOfShapes(), -1);
  EXPECT_FALSE(layer->undo->CanUndo());
}

// A layer renders its mask yielding between shapes. The picture closed meanwhile
// (its last holder letting it go, by a timer's tick) goes once the render is done.
TEST(LayerShapesWhileYielding, ThePictureClosedDuringARenderGoesWhenItIsDone) {
  auto doc = std::make_shared<TesselPicture>(64, 48, 72, "Test");
  ASSERT_FALSE(doc->geterror());
  auto layer = mLayer::New(64, 48, 4);
  for (int i = 0; i < 40; ++i) layer->AddShape(Block(4, 4, i, i % 40));
  doc->layers.push_back(layer);
  mLayer& rendering = *layer;
  const std::weak_ptr<mLayer> watched = layer;
  layer.reset();
  std::vector<std::string> order;
  TickDuringNextYield tick([&] {
    order.push_back("closed");
    doc.reset();
  });
  rendering.RenderMask();
  order.push_back("rendered");
  EXPECT_EQ(MaskLevel(rendering.theMask->Pixel(39, 39).Pixel()), 0);
  for (int turns = 0; turns < 100 && !tick.Ticked(); ++turns) Wait(5);
  EXPECT_EQ(order, (std::vector<std::string>{"rendered", "closed"}));
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace tessel
