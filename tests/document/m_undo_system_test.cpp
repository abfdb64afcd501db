/*
 * Checks mUndoSystem, a ring of undo steps over one surface picture, kept alongside a snapshot
 * copy of that surface. The tests paint the surface first and then call MakeUndoBuffer with the
 * painted rectangle. That records a step from which zHandler brings back the earlier pixels and
 * yHandler repaints the later ones, each handler returning the rectangle it changed. After a
 * recorded step the snapshot matches the surface again. SnapshotInStep reports whether the ring
 * claims the snapshot matches the surface, and a randomised test checks that claim after every
 * kind of operation.
 */
#include "document/m_undo_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/message_capture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// The rectangle both handlers return when there is no step to undo or redo.
constexpr mRect kNothing{0, 0, 1, 1};

// An 8 x 6 white surface with its ring; each step paints a rectangle in a colour.
class UndoRing : public ::testing::Test {
 protected:
  // Four levels unless a test remakes the ring with another count.
  void SetUp() override { MakeRing(4); }
  void MakeRing(int levels) {
    surface = Picture::New(8, 6);
    ring = std::make_shared<mUndoSystem>(surface, levels);
  }
  // Paints and records one step.
  void Step(int x, int y, int w, int h, Color c) {
    // The paint must come before the recording: until then the snapshot still holds the pixels
    // from before the paint, and those are what undo brings back.
    Paint(*surface, x, y, w, h, c);
    ring->MakeUndoBuffer(x, y, w, h);
  }
  // The snapshot always equals the surface between steps.
  void ExpectSnapshotFollows() { EXPECT_TRUE(SamePixels(*ring->GetBuffer(), *surface)); }

  std::shared_ptr<Picture> surface;
  std::shared_ptr<mUndoSystem> ring;
};

TEST_F(UndoRing, NewRingHasNothingToUndoOrRedo) {
  EXPECT_FALSE(ring->CanUndo());
  EXPECT_FALSE(ring->CanRedo());
  EXPECT_EQ(ring->zHandler(), kNothing);
  EXPECT_EQ(ring->yHandler(), kNothing);
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kWhite));
  ASSERT_TRUE(ring->GetBuffer());
  EXPECT_EQ(ring->GetBuffer()->Width(), 8);
  EXPECT_EQ(ring->GetBuffer()->Height(), 6);
}

TEST_F(UndoRing, RecordUndoRedoSwapThePixels) {
  Step(2, 1, 3, 2, kRed);
  EXPECT_TRUE(ring->CanUndo());
  ExpectSnapshotFollows();

  // Undo returns the step's rectangle and restores the white; the step then becomes available to
  // redo.
  EXPECT_EQ(ring->zHandler(), (mRect{2, 1, 3, 2}));
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kWhite));
  ExpectSnapshotFollows();
  EXPECT_FALSE(ring->CanUndo());
  EXPECT_TRUE(ring->CanRedo());

  // Redo repaints only the rectangle; the columns on either side stay white.
  EXPECT_EQ(ring->yHandler(), (mRect{2, 1, 3, 2}));
  EXPECT_TRUE(AllOf(*surface, 2, 1, 3, 2, kRed));
  EXPECT_EQ(surface->Pixel(1, 1), kWhite);
  EXPECT_EQ(surface->Pixel(5, 1), kWhite);
  ExpectSnapshotFollows();

  EXPECT_EQ(ring->zHandler(), (mRect{2, 1, 3, 2}));
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kWhite));
}

TEST_F(UndoRing, SnapshotKeepsTheStateBeforeUnrecordedPainting) {
  Step(0, 0, 2, 2, kRed);
  Paint(*surface, 4, 4, 2, 2, kBlue);  // a preview, not recorded
  EXPECT_EQ(ring->GetBuffer()->Pixel(4, 4), kWhite);
  EXPECT_EQ(ring->GetBuffer()->Pixel(0, 0), kRed);
}

TEST_F(UndoRing, FullRingForgetsTheOldestSteps) {
  // Seven steps on a ring of four, each one column of its own grey.
  for (int i = 0; i < 7; ++i) Step(i, 0, 1, 6, RGB(10 * i, 10 * i, 10 * i));
  for (int i = 6; i >= 3; --i) {
    EXPECT_EQ(ring->zHandler(), (mRect{double(i), 0, 1, 6}));
    EXPECT_EQ(surface->Pixel(i, 0), kWhite);
  }
  EXPECT_EQ(ring->zHandler(), kNothing);
  EXPECT_FALSE(ring->CanUndo());
  // Steps 0 to 2 were dropped from the ring, so their columns stay painted.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(surface->Pixel(i, 0), RGB(10 * i, 10 * i, 10 * i));
}

TEST_F(UndoRing, NewStepAfterUndosEndsRedo) {
  Step(0, 0, 1, 1, kRed);
  Step(1, 0, 1, 1, kGreen);
  Step(2, 0, 1, 1, kBlue);
  ring->zHandler();
  ring->zHandler();
  // Recording after two undos removes the green and blue steps from redo, so undo goes from the
  // black step straight to the red one.
  Step(5, 5, 1, 1, kBlack);
  EXPECT_FALSE(ring->CanRedo());
  EXPECT_EQ(ring->yHandler(), kNothing);
  EXPECT_EQ(ring->zHandler(), (mRect{5, 5, 1, 1}));
  EXPECT_EQ(ring->zHandler(), (mRect{0, 0, 1, 1}));
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kWhite));
}

TEST_F(UndoRing, EmptyRectangleRecordsNothingAndKeepsRedo) {
  Step(0, 0, 2, 2, kRed);
  ring->zHandler();
  // A zero or negative width or height records nothing and leaves redo available.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {-1, 2}}) {
    ring->MakeUndoBuffer(1, 1, w, h);
    EXPECT_FALSE(ring->CanUndo());
    EXPECT_TRUE(ring->CanRedo());
  }
  ring->MakeUndoBuffer(mRect{0, 0, 0.9, 5});  // converts to a width of 0
  EXPECT_TRUE(ring->CanRedo());
}

TEST_F(UndoRing, RectanglePartlyOutsideTheSurface) {
  Paint(*surface, 0, 0, 8, 6, kGreen);
  ring->MakeUndoBuffer(0, 0, 8, 6);
  // Only columns 0 to 2 of rows 4 and 5 are inside the surface and get painted. The handlers still
  // return the rectangle as given, unclipped.
  Step(-2, 4, 5, 5, kRed);  // reaches past the left and bottom edges
  EXPECT_TRUE(AllOf(*surface, 0, 4, 3, 2, kRed));
  EXPECT_EQ(ring->zHandler(), (mRect{-2, 4, 5, 5}));
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kGreen));
  ExpectSnapshotFollows();
  ring->yHandler();
  EXPECT_TRUE(AllOf(*surface, 0, 4, 3, 2, kRed));
  EXPECT_EQ(surface->Pixel(3, 4), kGreen);
  ExpectSnapshotFollows();
}

TEST_F(UndoRing, OverlappingStepsUndoAndRedoInOrder) {
  Step(0, 0, 4, 4, kRed);
  Step(2, 2, 4, 4, kBlue);
  ring->zHandler();
  ring->zHandler();
  EXPECT_TRUE(AllOf(*surface, 0, 0, 8, 6, kWhite));
  ring->yHandler();
  ring->yHandler();
  EXPECT_TRUE(AllOf(*surface, 0, 0, 2, 2, kRed));
  EXPECT_TRUE(AllOf(*surface, 2, 2, 4, 4, kBlue));
  EXPECT_EQ(surface->Pixel(3, 1), kRed);
}

TEST_F(UndoRing, RingOfOneKeepsOnlyTheLastStep) {
  // With a ring of one, each new step replaces the last.
  MakeRing(1);
  Step(0, 0, 1, 1, kRed);
  ring->zHandler();
  ring->yHandler();
  EXPECT_EQ(ring->zHandler(), (mRect{0, 0, 1, 1}));
  ring->yHandler();
  Step(1, 1, 1, 1, kBlue);
  EXPECT_EQ(ring->zHandler(), (mRect{1, 1, 1, 1}));
  EXPECT_EQ(ring->zHandler(), kNothing);
  // The blue step pushed out the red one, so the red pixel can no longer be undone.
  EXPECT_EQ(surface->Pixel(0, 0), kRed);
}

TEST_F(UndoRing, ClearForgetsEverythingAndClearsTheSnapshot) {
  Step(0, 0, 3, 3, kRed);
  ring->zHandler();
  Step(1, 1, 2, 2, kBlue);
  // Clear drops both the undo and the redo step, and whitens the snapshot.
  ring->Clear();
  EXPECT_FALSE(ring->CanUndo());
  EXPECT_FALSE(ring->CanRedo());
  EXPECT_TRUE(AllOf(*ring->GetBuffer(), 0, 0, 8, 6, kWhite));
  EXPECT_EQ(ring->zHandler(), kNothing);
}

TEST_F(UndoRing, SetBufferStretchesAndKeepsTheSteps) {
  Step(0, 0, 2, 2, kRed);
  auto small = Solid(2, 3, kGreen);
  Paint(*surface, 0, 0, 8, 6, kGreen);
  // The 2 x 3 green picture is stretched over the whole 8 x 6 snapshot.
  ring->SetBuffer(*small);
  EXPECT_TRUE(AllOf(*ring->GetBuffer(), 0, 0, 8, 6, kGreen));
  // Undoing the older step puts its old pixels back into the new content.
  ring->zHandler();
  EXPECT_TRUE(AllOf(*surface, 0, 0, 2, 2, kWhite));
  // Only the step's 2 x 2 rectangle is put back; (2, 2) keeps the green painted afterwards.
  EXPECT_EQ(surface->Pixel(2, 2), kGreen);
}

TEST_F(UndoRing, SlotThatCannotBeMadeIsReportedAndChangesNothing) {
  MessageCapture capture;
  Step(0, 0, 2, 2, kRed);
  ring->zHandler();
  Step(1, 1, 2, 2, kBlue);
  ring->zHandler();  // one step to redo, none to undo
  Step(3, 3, 1, 1, kGreen);
  Paint(*surface, 5, 5, 1, 1, kBlack);
  // 40000 x 40000 cannot be made as a picture, and the failure is reported exactly once.
  ring->MakeUndoBuffer(0, 0, 40000, 40000);  // too large for any picture
  ASSERT_EQ(capture.Texts().size(), 1u);
  EXPECT_EQ(capture.Texts()[0],
            "Undo buffer creation failed. Possibly insufficient memory. There will be no undo for last action. "
            "It is advisable to save your work and quit");
  EXPECT_EQ(surface->Pixel(5, 5), kBlack);
  EXPECT_EQ(ring->GetBuffer()->Pixel(5, 5), kWhite);  // the snapshot was not refreshed
  EXPECT_EQ(ring->zHandler(), (mRect{3, 3, 1, 1}));   // the step before is still there
}

TEST_F(UndoRing, BlockFormReadsBigEndianFields) {
  Paint(*surface, 1, 2, 3, 1, kRed);
  // The block holds x, y, w and h as big-endian Int16s: 1, 2, 3 and 1, which is the red row
  // painted above.
  const std::vector<std::uint8_t> block{0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x01};
  ring->MakeUndoBuffer(std::span<const std::uint8_t>(block));
  EXPECT_EQ(ring->zHandler(), (mRect{1, 2, 3, 1}));
  const std::vector<std::uint8_t> shortBlock{0x00, 0x01, 0x00};
  // Three bytes cannot hold the four fields, so no step is recorded.
  ring->MakeUndoBuffer(std::span<const std::uint8_t>(shortBlock));
  EXPECT_FALSE(ring->CanUndo());
}

// A ring whose snapshot could not be made.
class RingWithoutSnapshot : public mUndoSystem {
 public:
  // The null third argument leaves the ring without a snapshot, as GetBuffer shows below.
  explicit RingWithoutSnapshot(const std::shared_ptr<Picture>& surface) : mUndoSystem(surface, 4, nullptr) {}
};

TEST(UndoRingWithoutSnapshot, IsReportedAndDoesNothing) {
  MessageCapture capture;
  auto surface = Picture::New(8, 6);
  RingWithoutSnapshot ring(surface);
  ASSERT_EQ(capture.Texts().size(), 1u);
  EXPECT_EQ(capture.Texts()[0], "mUndoSystem.MainUndoBuffer initialization failed. It is advisable to quit.");
  Paint(*surface, 0, 0, 2, 2, kRed);
  ring.MakeUndoBuffer(0, 0, 2, 2);
  EXPECT_FALSE(ring.CanUndo());
  EXPECT_EQ(ring.zHandler(), kNothing);
  EXPECT_EQ(ring.yHandler(), kNothing);
  EXPECT_FALSE(ring.GetBuffer());
  // Without a snapshot, SetBuffer and Clear change nothing, and the surface keeps its red.
  ring.SetBuffer(*surface);
  ring.Clear();
  EXPECT_EQ(surface->Pixel(0, 0), kRed);
}

// The ring claims its snapshot in step with the surface only when it is, whatever is
// done to either; and it does claim it after the steps, undos and redos of a tool.
TEST(UndoRingInStep, ClaimedOnlyWhenTheSnapshotHoldsTheSurface) {
  std::mt19937 random(577);
  auto surface = Solid(23, 17, kGreen);
  auto ring = std::make_shared<mUndoSystem>(surface, 3);
  EXPECT_FALSE(ring->SnapshotInStep()) << "a new ring's snapshot is not made from the surface";
  ring->SetBuffer(*Solid(23, 17, kGreen));
  EXPECT_FALSE(ring->SnapshotInStep()) << "the same pixels from another picture are not known to be";
  ring->SetBuffer(*surface);
  EXPECT_TRUE(ring->SnapshotInStep());

  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto colour = [&] { return Color(between(0, 255), between(0, 255), between(0, 255)); };
  int claimed = 0;
  for (int i = 0; i < 600; ++i) {
    // Rectangles start up to 4 before the surface and can reach past its far edges, and zero sizes
    // are allowed, so clipped and empty rectangles both occur.
    const int x = between(-4, 22), y = between(-4, 16), w = between(0, 9), h = between(0, 9);
    std::string done;
    // Ten equally likely cases: plain steps take three of them, every other operation one, and
    // case 9 clears one time in four.
    switch (between(0, 9)) {
      case 0:
      case 1:
      case 2:
        done = "a step";
        Paint(*surface, x, y, w, h, colour());
        ring->MakeUndoBuffer(x, y, w, h);
        break;
      case 3:
        done = "a step recorded over a wider rectangle";
        Paint(*surface, x, y, w, h, colour());
        ring->MakeUndoBuffer(x - 1, y - 1, w + 2, h + 2);
        break;
      case 4:
        done = "a step recorded over another rectangle";
        Paint(*surface, x, y, w, h, colour());
        // The recorded rectangle here need not cover the paint.
        ring->MakeUndoBuffer(between(0, 20), between(0, 14), between(0, 5), between(0, 5));
        break;
      case 5:
        done = "undo";
        ring->zHandler();
        break;
      case 6:
        done = "redo";
        ring->yHandler();
        break;
      case 7:
        done = "paint without a step";
        Paint(*surface, x, y, w, h, colour());
        break;
      case 8:
        done = "paint into the snapshot";
        // This writes into the snapshot through GetBuffer, bypassing the ring.
        Paint(*ring->GetBuffer(), x, y, w, h, colour());
        break;
      case 9:
        done = between(0, 3) == 0 ? "clear" : "the snapshot set from the surface";
        if (done == "clear")
          ring->Clear();
        else
          ring->SetBuffer(*surface);
        break;
    }
    // A claim is checked only when it is made; answering false is always allowed.
    if (ring->SnapshotInStep()) {
      ++claimed;
      ASSERT_TRUE(SamePixels(*ring->GetBuffer(), *surface)) << "after " << done << ", operation " << i;
    }
  }
  // More than 100 claims in 600 operations, so the check cannot pass just by never claiming.
  EXPECT_GT(claimed, 100);
}

TEST(UndoRingInStep, AMaskedSurfaceIsNotCopiedAsItIs) {
  auto surface = Solid(9, 7, kRed);
  // Black over the left four columns of the mask.
  Paint(*surface->Mask(), 0, 0, 4, 7, kBlack);
  auto ring = std::make_shared<mUndoSystem>(surface, 3);
  ring->SetBuffer(*surface);
  // Even when the snapshot is set from the surface itself, a masked surface is not claimed to
  // match.
  EXPECT_FALSE(ring->SnapshotInStep());
}

}  // namespace
}  // namespace tessel
