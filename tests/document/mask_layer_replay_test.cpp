// The end of a recording: a layer that takes the drawing picture's pixel memory must
// come out byte for byte as one that copies it (pixels, mask, undo snapshot, and undo
// and redo on the layer afterwards), whenever it takes it and whenever it cannot.
#include "document/mask_layer_replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "support/brush_probe.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

constexpr int kW = 97, kH = 61;

// A recording made from one seed: a real picture with something on its background
// and a new current layer; a drawing picture made as the window makes it (the real
// picture's flattened image as its background and snapshot), random dabs painted on
// it each with its undo step and its brush kept, and the last step undone.
struct Recording {
  std::shared_ptr<TesselPicture> real, drawing;
  std::vector<std::shared_ptr<mBrush>> brushes;

  explicit Recording(unsigned seed) {
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto colour = [&] { return Color(between(0, 255), between(0, 255), between(0, 255)); };
    real = std::make_shared<TesselPicture>(kW, kH, 300, "real");
    Paint(*real->GetCanvas(), 10, 5, 40, 30, colour());
    auto flat = real->GetPicture();
    drawing = std::make_shared<TesselPicture>(flat, 72, "real");
    real->AddLayer();
    for (int i = 0; i < 12; ++i) {
      auto brush = RandomGreyBrush(random, between(1, 15), between(1, 15), i % 4 == 0);
      const int x = between(-8, kW), y = between(-8, kH);
      brush->Setxy(x, y);
      Paint(*drawing->GetCanvas(), x, y, brush->dab->Width(), brush->dab->Height(), colour());
      drawing->MakeUndoBuffer(mRect{double(x), double(y), double(brush->dab->Width()), double(brush->dab->Height())});
      brushes.push_back(brush);
    }
    drawing->UndoAction();
    brushes.pop_back();
  }
};

// What may stand between the recording and the stop, and what the layer can take then.
struct Case {
  std::string name;
  std::function<void(TesselPicture& drawing)> before;
  bool takesPixels, takesSnapshot;
};

TEST(MaskLayerReplay, TakingTheDrawingPicturesPixelsComesToTheSameAsCopyingThem) {
  const std::vector<Case> cases = {
      {"as recorded", [](TesselPicture&) {}, true, true},
      {"a step redone", [](TesselPicture& d) { d.RedoAction(); }, true, true},
      {"a change not recorded", [](TesselPicture& d) { Paint(*d.GetCanvas(), 3, 3, 5, 5, kRed); }, true, false},
      {"the snapshot drawn into", [](TesselPicture& d) { Paint(*d.GetErasingGraphics(), 3, 3, 5, 5, kBlue); }, true,
       false},
      {"a masked background", [](TesselPicture& d) { Paint(*d.GetCanvas()->Mask(), 0, 0, 20, 20, kBlack); }, false,
       false},
      {"a layer of its own, current", [](TesselPicture& d) { d.AddLayer(); }, false, false},
      {"a layer of its own, the background current",
       [](TesselPicture& d) {
         d.AddLayer();
         d.SelectLayer(0);
       },
       false, false},
  };
  unsigned seed = 40;
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round, ++seed) {
      SCOPED_TRACE(c.name + ", seed " + std::to_string(seed));
      Recording copied(seed), taken(seed);
      c.before(*copied.drawing);
      c.before(*taken.drawing);

      ReplayShapesIntoCurrentLayer(*copied.real, copied.brushes);
      copied.real->SetBackgroundPicture(*copied.drawing->GetCanvas());

      const std::uint32_t* paintedMemory = taken.drawing->GetCanvas()->ConstBits();
      const std::uint32_t* snapshotMemory = taken.drawing->GetErasingGraphics()->ConstBits();
      ReplayIntoCurrentLayer(*taken.real, taken.brushes, *taken.drawing);

      auto layer = taken.real->layers.back(), reference = copied.real->layers.back();
      EXPECT_EQ(layer->ConstBits() == paintedMemory, c.takesPixels);
      EXPECT_EQ(taken.real->GetErasingGraphics()->ConstBits() == snapshotMemory, c.takesSnapshot);
      auto same = [&](const std::string& when) {
        EXPECT_TRUE(SameBytes(*layer, *reference)) << "pixels " << when;
        EXPECT_TRUE(SameBytes(*layer->theMask, *reference->theMask)) << "mask " << when;
        EXPECT_TRUE(SameBytes(*taken.real->GetErasingGraphics(), *copied.real->GetErasingGraphics()))
            << "snapshot " << when;
        EXPECT_TRUE(SameBytes(*taken.real->GetPicture(), *copied.real->GetPicture())) << "flattened " << when;
      };
      same("at the stop");

      // A step on the layer, undone and redone, and undone past what there is.
      for (auto* real : {copied.real.get(), taken.real.get()}) {
        Paint(*real->GetCanvas(), 30, 20, 40, 25, kGreen);
        real->MakeUndoBuffer(mRect{30, 20, 40, 25});
        EXPECT_EQ(real->UndoAction(), (mRect{30, 20, 40, 25}));
      }
      same("after an undo");
      copied.real->RedoAction();
      taken.real->RedoAction();
      same("after a redo");
      copied.real->UndoAction();
      taken.real->UndoAction();
      EXPECT_FALSE(taken.real->CanUndo());
      EXPECT_EQ(taken.real->UndoAction(), copied.real->UndoAction());
      same("after undoing everything");
    }
  }
}

// A recording keeps its shapes already black, sharing one glue it hands to the layer:
// the layer must come out as one that turns plain copies black itself (same mask,
// same shape dabs), with every copy keeping the dab it was recorded with.
TEST(MaskLayerReplay, ShapesTurnedBlackAsRecordedGiveTheLayerOfPlainCopies) {
  for (unsigned seed = 70; seed < 76; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Runs of one brush at many places (the dabs that come out alike), a brush
    // changed between runs, and a run whose brush has a texture.
    std::vector<std::shared_ptr<mBrush>> plain, recorded;
    std::vector<std::size_t> firstOfRun;
    SharedFlatGlue black;
    for (int run = 0; run < 4; ++run) {
      auto brush = RandomGreyBrush(random, between(1, 15), between(1, 15), run == 2);
      const std::size_t first = plain.size();
      for (int i = between(1, 6); i > 0; --i) {
        firstOfRun.push_back(first);
        brush->Setxy(between(-8, kW), between(-8, kH));
        auto copy = std::make_shared<mBrush>();
        copy->CopyBrush(*brush);
        plain.push_back(copy);
        RecordShapeCopy(*brush, recorded, black);
      }
    }
    std::vector<std::shared_ptr<Picture>> recordedDabs;
    for (const auto& b : recorded) recordedDabs.push_back(b->dab);

    auto layerOf = [](const std::vector<std::shared_ptr<mBrush>>& shapes, const SharedFlatGlue* glue) {
      auto document = std::make_shared<TesselPicture>(kW, kH, 72, "real");
      document->AddLayer();
      ReplayShapesIntoCurrentLayer(*document, shapes, glue);
      return document->layers.back();
    };
    auto expected = layerOf(plain, nullptr), layer = layerOf(recorded, &black);
    EXPECT_TRUE(SameBytes(*layer->theMask, *expected->theMask));
    ASSERT_EQ(layer->GetNumberOfShapes(), expected->GetNumberOfShapes());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      EXPECT_EQ(recorded[i]->dab.get(), recordedDabs[i].get()) << "shape " << i << " was glued again";
      EXPECT_TRUE(SameBytes(*recorded[i]->dab, *plain[i]->dab)) << "shape " << i;
      EXPECT_TRUE(SameBytes(*recorded[i]->dab->Mask(), *plain[i]->dab->Mask())) << "shape " << i;
    }
    for (std::size_t i = 0; i < recorded.size(); ++i)
      EXPECT_EQ(recorded[i]->dab.get(), recorded[firstOfRun[i]]->dab.get())
          << "copies of one brush share their dab, shape " << i;
  }
}

}  // namespace
}  // namespace tessel
