/*
 * Tests the marker tool on a 40 x 30 document with its auxiliary layer on. Each test wires the
 * marker's UpdateDisplay and NewStroke callbacks into a StrokeCheck, which records repaint and
 * commit rectangles and runs strokes given as press, drags and release. The expected rectangles
 * are traced from the size and half = size / 2. After each stroke the marker's tPict mask must be
 * white again. Other tests cover transparency strength, one stroke crossing itself, rebinding,
 * strokes without a press and drawing on a masked layer.
 */
#include "tools/strokes/m_marker_painting_engine.h"

#include <gtest/gtest.h>

#include "document/m_layer.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "stroke_check.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// A mid grey used as the transparency, so marks come out neither white nor full colour.
constexpr Color kHalfTransparent(128, 128, 128);

// True when tPict's mask is white over its whole size: no marks are pending.
bool MaskClear(Picture& aux) { return AllOf(*aux.Mask(), 0, 0, aux.Width(), aux.Height(), kWhite); }

// A 40 x 30 white document shown with its auxiliary layer on, as the window shows it
// while the marker is the tool, and a marker bound to it.
class Marker : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = NewDocument();
    marker.Init(doc, 6, kBlack, kBlack);
    // Wired after Init, so the callbacks belong to the bound marker.
    Wire(doc);
  }

  static std::shared_ptr<TesselPicture> NewDocument() {
    auto d = std::make_shared<TesselPicture>(40, 30, 72, "Test");
    d->SetAuxiliaryLayerOn(true);
    return d;
  }

  // Replaces the check with one on d and rebinds both callbacks; run it whenever the marker is
  // bound to a new document so the check watches the surface being drawn on.
  void Wire(std::shared_ptr<TesselPicture> d) {
    check = std::make_unique<StrokeCheck>(std::move(d));
    marker.UpdateDisplay = [this](const mRect& r) { check->Repaint(r); };
    marker.NewStroke = [this](const mRect& r) { check->Commit(r); };
  }

  Picture& Surface() { return *doc->GetCanvas(); }

  std::shared_ptr<TesselPicture> doc;
  mMarkerPaintingEngine marker;
  std::unique_ptr<StrokeCheck> check;
};

TEST_F(Marker, PressWithoutDragPaintsTheCircleInsideItsBox) {
  // Odd and even sizes: with truncation 2 x half never exceeds the size.
  for (int size : {1, 2, 5, 6, 9, 10}) {
    SCOPED_TRACE(size);
    marker.SetSize(size);
    const int half = size / 2;
    ASSERT_TRUE(check->Run(marker, {{12, 14}, {12, 14}}));
    // For size 5, half is 2 and the box is (10, 12, 6, 6); for size 6, half is 3 and it is (9, 11,
    // 8, 8).
    const mRect box{double(12 - half), double(14 - half), double(2 * half + 2), double(2 * half + 2)};
    ASSERT_EQ(check->repaints.size(), 1u);
    EXPECT_EQ(check->repaints[0], box);
    ASSERT_EQ(check->commits.size(), 1u);
    EXPECT_EQ(check->commits[0], box);
    if (size >= 4) {
      EXPECT_EQ(Surface().Pixel(12, 14), kBlack);
    }
    EXPECT_TRUE(MaskClear(*marker.tPict));
  }
}

TEST_F(Marker, StrokesStayInsideTheRectanglesTheyReport) {
  const StrokePath paths[] = {
      {{5, 5}, {20, 5}, {20, 20}, {20, 20}},     // right, then down
      {{30, 25}, {10, 12}, {3, 20}, {0, 0}},     // up and left, diagonals
      {{38, 2}, {39, 29}, {2, 28}, {1, 1}},      // along the edges
      {{-5, 10}, {45, 12}, {20, -4}, {20, -4}},  // leaving the document
  };
  for (int size : {1, 4, 7, 10}) {
    for (const StrokePath& path : paths) {
      SCOPED_TRACE(::testing::Message() << "size " << size << " from " << path[0].first << "," << path[0].second);
      // A fresh document for each run, so no run sees another's marks.
      doc = NewDocument();
      marker.SetPicture(doc);
      marker.SetSize(size);
      Wire(doc);
      ASSERT_TRUE(check->Run(marker, path));
      // One repaint for the press and one for each drag: a path of n entries has n - 2 drags.
      EXPECT_EQ(check->repaints.size(), path.size() - 1);
      ASSERT_EQ(check->commits.size(), 1u);
      EXPECT_TRUE(MaskClear(*marker.tPict));
    }
  }
}

TEST_F(Marker, ReleaseRectangleIsThePointerBoxGrownByTheMarker) {
  marker.SetSize(7);  // half 3
  ASSERT_TRUE(check->Run(marker, {{10, 20}, {25, 8}, {15, 12}, {0, 0}}));
  // Pointer box (10, 8)-(25, 20): x - half, y - half, width + size + 2.
  EXPECT_EQ(check->commits.at(0), (mRect{7, 5, 15 + 9, 12 + 9}));
  // A drag band: the two points' box grown by size, moved up and left by half.
  EXPECT_EQ(check->repaints.at(1), (mRect{7, 5, 16 + 7, 13 + 7}));
}

TEST_F(Marker, CrossingItselfDoesNotBuildUpButASecondStrokeDoes) {
  marker.SetTransparency(kHalfTransparent);
  // A loop through (20, 15) twice.
  ASSERT_TRUE(check->Run(marker, {{5, 15}, {35, 15}, {35, 25}, {20, 25}, {20, 5}, {20, 5}}));
  const Color once = Surface().Pixel(10, 15);
  EXPECT_NE(once, kWhite);
  EXPECT_NE(once, kBlack);
  EXPECT_EQ(Surface().Pixel(20, 15), once);
  EXPECT_EQ(Surface().Pixel(20, 25), once);

  ASSERT_TRUE(check->Run(marker, {{5, 15}, {12, 15}, {12, 15}}));
  // A second stroke over (10, 15) darkens it further, while (20, 15) lies beyond its end at x 12.
  EXPECT_LT(Surface().Pixel(10, 15).red, once.red);
  EXPECT_EQ(Surface().Pixel(20, 15), once);
}

TEST_F(Marker, TransparencyDecidesTheStrength) {
  marker.SetColor(kBlue);
  marker.SetTransparency(kWhite);
  // White transparency leaves the surface white, yet the stroke is still committed.
  ASSERT_TRUE(check->Run(marker, {{5, 5}, {30, 20}, {30, 20}}));
  EXPECT_EQ(check->commits.size(), 1u);
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 30, kWhite));

  marker.SetTransparency(kBlack);
  ASSERT_TRUE(check->Run(marker, {{5, 5}, {30, 5}, {30, 5}}));
  EXPECT_TRUE(AllOf(Surface(), 5, 4, 26, 2, kBlue));
}

TEST_F(Marker, SettingsFollowThePictureItIsBoundTo) {
  marker.SetSize(4);
  marker.SetColor(kRed);
  auto other = NewDocument();
  marker.SetPicture(other);
  doc = other;
  Wire(other);
  ASSERT_TRUE(check->Run(marker, {{10, 10}, {20, 10}, {20, 10}}));
  // Size 4 and red set before SetPicture still hold: half 2 gives (8, 8, 10 + 6, 0 + 6).
  EXPECT_EQ(check->commits.at(0), (mRect{8, 8, 10 + 4 + 2, 0 + 4 + 2}));
  EXPECT_EQ(other->GetCanvas()->Pixel(15, 9), kRed);
}

TEST_F(Marker, DragsAtTheSamePointAreNoStep) {
  marker.SetSize(4);
  // The repeated press point makes no drag step, and the commit box is the press point's box
  // alone, without the release at (30, 30).
  ASSERT_TRUE(check->Run(marker, {{10, 10}, {10, 10}, {10, 10}, {30, 30}}));
  EXPECT_EQ(check->repaints.size(), 1u);
  EXPECT_EQ(check->commits.at(0), (mRect{8, 8, 6, 6}));
  EXPECT_FALSE(marker.moved);
}

TEST_F(Marker, DragAndReleaseWithoutAPressDoNothing) {
  marker.MouseDrag(10, 10);
  marker.MouseUp(10, 10);
  // This press and release are committed before after is copied; the drag and release that follow
  // have no press, so nothing changes.
  marker.MouseDown(5, 5);
  marker.MouseUp(5, 5);
  const auto after = PixelCopy(Surface());
  const std::size_t commits = check->commits.size();
  marker.MouseDrag(20, 20);
  marker.MouseUp(20, 20);
  EXPECT_EQ(check->commits.size(), commits);
  EXPECT_TRUE(SamePixels(*after, Surface()));
  EXPECT_TRUE(MaskClear(*marker.tPict));
}

TEST_F(Marker, APressClearsTheMarksOfAStrokeThatNeverEnded) {
  marker.MouseDown(5, 5);
  marker.MouseDrag(30, 5);  // no release follows
  ASSERT_TRUE(check->Run(marker, {{20, 25}, {20, 25}}));
  // The first repaint clears the marks left at row 5; the circle at (20, 25) stays below row 20.
  EXPECT_EQ(check->repaints.size(), 2u);  // the stale marks, then the circle
  EXPECT_TRUE(AllOf(Surface(), 0, 0, 40, 20, kWhite));
  EXPECT_TRUE(MaskClear(*marker.tPict));
}

TEST_F(Marker, AStrokeOnALayerChangesOnlyThatLayer) {
  auto layer = mLayer::New(40, 30, 4);
  ASSERT_TRUE(layer);
  // Black marks the columns of the layer that show.
  Paint(*layer->theMask, 0, 0, 20, 30, kBlack);  // the left half shows
  doc->layers.push_back(layer);
  doc->SelectLayer(1);
  marker.SetPicture(doc);
  marker.SetColor(kGreen);
  const auto background = PixelCopy(*doc->GetPicture());
  doc->SelectLayer(0);
  const auto backgroundSurface = PixelCopy(Surface());
  doc->SelectLayer(1);

  ASSERT_TRUE(check->Run(marker, {{5, 10}, {35, 10}, {35, 10}}));
  // The layer itself takes the green, including the hidden right half, while layer 0's surface
  // stays as copied.
  EXPECT_EQ(layer->Pixel(30, 10), kGreen);
  doc->SelectLayer(0);
  EXPECT_TRUE(SamePixels(*backgroundSurface, Surface()));
  doc->SelectLayer(1);
  // What shows is still decided by the layer's mask.
  auto shown = doc->GetPicture();
  EXPECT_EQ(shown->Pixel(10, 10), kGreen);
  // At (30, 10) the mask hides the layer, so the background shows.
  EXPECT_EQ(shown->Pixel(30, 10), background->Pixel(30, 10));
}

}  // namespace
}  // namespace tessel
