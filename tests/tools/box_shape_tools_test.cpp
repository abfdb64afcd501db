// What the oval, rectangle and rounded-rectangle tools share: the rubber band, the
// commit and its two paths, and RepeatLast.

#include <gtest/gtest.h>

#include "document/m_layer.h"
#include "graphics/tool_geometry.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/shapes/vector_shapes.h"
#include "shape_tool_harness.h"
#include "support/picture_checks.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"

namespace tessel {
namespace {

using namespace tessel::testing;

template <class Tool>
class BoxTool : public ::testing::Test, public ShapeToolHarness<Tool> {
 protected:
  // Press, drags and release straight to the tool, without the checker.
  void Gesture(const StrokePath& path) {
    this->tool.MouseDown(path.front().first, path.front().second);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) this->tool.MouseDrag(path[i].first, path[i].second);
    this->tool.MouseUp(path.back().first, path.back().second);
  }
  // Settings of the commit.
  void Switches(bool fill, bool outline, bool selecting = false) {
    this->tool.SetFilled(fill);
    this->tool.SetOutlined(outline);
    this->tool.SetSelecting(selecting);
  }
};

using BoxTools = ::testing::Types<mOvalDrawEngine, mRectDrawEngine, mRoundRectDrawEngine>;
TYPED_TEST_SUITE(BoxTool, BoxTools);

// Every drag moves at most 6 pixels along each axis, so the new band lies inside
// the previous band's area grown by 10 pixels, which is what the drag repaints.
const StrokePath kSlowPaths[] = {
    {{5, 5}, {10, 8}, {15, 12}, {20, 18}, {25, 22}, {25, 22}},     // growing
    {{30, 25}, {24, 20}, {18, 16}, {22, 18}, {12, 10}, {12, 10}},  // up and left, then back
    {{33, 5}, {38, 2}, {43, -2}, {47, -6}, {47, -6}},              // leaving the document
    {{20, 15}, {25, 20}, {20, 15}, {15, 10}, {10, 6}, {10, 6}},    // through the press point
    {{20, 15}, {26, 20}, {22, 17}, {20, 15}, {20, 15}},            // back to the press point
    {{8, 20}, {14, 20}, {20, 20}, {20, 20}},                       // one row high
};

TYPED_TEST(BoxTool, StrokesStayInsideTheRectanglesTheyReport) {
  for (int pen : {1, 3}) {
    for (const auto& [fill, outline, selecting] :
         {std::tuple{true, true, false}, {true, false, false}, {false, true, true}, {false, false, false}}) {
      for (const StrokePath& path : kSlowPaths) {
        SCOPED_TRACE(::testing::Message()
                     << "pen " << pen << " fill " << fill << " outline " << outline << " selecting " << selecting
                     << " from " << path[0].first << "," << path[0].second);
        this->doc->SetPenSize(pen);
        this->tool.SetBorderSize(pen);
        this->Switches(fill, outline, selecting);
        ASSERT_TRUE(this->check.Run(this->tool, path));
      }
    }
  }
}

TYPED_TEST(BoxTool, EachDragLeavesOnlyItsBandAndRepaintsThePreviousOne) {
  this->doc->SetPenSize(2);
  const StrokePath path = kSlowPaths[1];
  this->tool.MouseDown(path[0].first, path[0].second);
  std::pair<int, int> previous = path[0];
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    SCOPED_TRACE(i);
    this->check.repaints.clear();
    this->tool.MouseDrag(path[i].first, path[i].second);
    const mRect band = Globals::GetLineMinRect(path[0].first, path[0].second, path[i].first, path[i].second);
    EXPECT_EQ(this->tool.ovalRect, band);
    EXPECT_EQ(ChangesOutside(this->Snapshot(), this->Surface(), {band}), "");
    EXPECT_NE(ChangesOutside(this->Snapshot(), this->Surface(), {}), "");  // the band is there
    ASSERT_EQ(this->check.repaints.size(), 1u);
    EXPECT_EQ(this->check.repaints[0],
              Globals::GetLineRect(path[0].first, path[0].second, previous.first, previous.second));
    previous = path[i];
  }
  this->tool.SetOutlined(false);
  this->tool.MouseUp(0, 0);  // the release position plays no part
  EXPECT_TRUE(SamePixels(this->Snapshot(), this->Surface()));
}

TYPED_TEST(BoxTool, APressAndReleaseWithoutDragDoNothing) {
  this->Switches(true, true);
  this->Gesture({{12, 12}, {12, 12}});
  this->Gesture({{20, 10}, {30, 20}});  // a release elsewhere, but no drag
  EXPECT_TRUE(this->log.empty());
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
}

// From (5, 5) to (25, 20): the figure rectangle (5, 5, 21, 16).
const StrokePath kCommitPath = {{5, 5}, {11, 9}, {17, 13}, {23, 17}, {25, 20}, {25, 20}};

bool Dark(Color c) { return c.red < 64 && c.green < 64 && c.blue < 64; }

TYPED_TEST(BoxTool, CommitFillsThenOutlinesThenReports) {
  this->Switches(true, true);
  const mRect r{5, 5, 21, 16};
  Color edge, centre;
  this->tool.NewShape = [&](const mRect& shown) {
    EXPECT_EQ(shown, r);
    edge = this->Surface().Pixel(5, 12);
    centre = this->Surface().Pixel(15, 12);
    this->log.push_back("shape");
  };
  this->Gesture(kCommitPath);
  EXPECT_EQ(this->log, (std::vector<std::string>{"update", "update", "update", "update", "shape"}));
  EXPECT_TRUE(Dark(edge));  // the outline lies over the fill
  EXPECT_EQ(centre, kRed);
  // The shape brush keeps the figure and where its dab lies.
  EXPECT_TRUE(this->brush->GetShape().template Is<Object2D>());
}

TYPED_TEST(BoxTool, CommitWithBothSwitchesOffPaintsNothingButStillReports) {
  this->Switches(false, false);
  ASSERT_TRUE(this->check.Run(this->tool, kCommitPath));
  EXPECT_EQ(this->check.commits, (std::vector<mRect>{{5, 5, 21, 16}}));
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
  EXPECT_EQ(this->log.back(), "shape");
}

TYPED_TEST(BoxTool, OnlyTheFillOrOnlyTheOutline) {
  this->Switches(true, false);
  this->Gesture(kCommitPath);
  EXPECT_EQ(this->Surface().Pixel(15, 12), kRed);
  EXPECT_FALSE(Dark(this->Surface().Pixel(5, 12)));
  this->doc->MakeUndoBuffer(mRect{0, 0, 40, 30});
  this->doc->UndoAction();
  this->Switches(false, true);
  this->Gesture(kCommitPath);
  EXPECT_EQ(this->Surface().Pixel(15, 12), kWhite);
  EXPECT_TRUE(Dark(this->Surface().Pixel(5, 12)));
}

TYPED_TEST(BoxTool, SelectionCutsTheSurfaceAndPaintsNothing) {
  Paint(this->Surface(), 0, 0, 20, 30, kBlue);
  this->doc->MakeUndoBuffer(mRect{0, 0, 40, 30});
  const auto before = PixelCopy(this->Surface());
  this->Switches(true, true, true);
  ASSERT_TRUE(this->check.Run(this->tool, {{10, 8}, {16, 12}, {22, 16}, {22, 16}}));
  const mRect r{10, 8, 13, 9};
  EXPECT_EQ(this->log, (std::vector<std::string>{"update", "update", "selection", "update"}));
  EXPECT_EQ(this->check.repaints.back(), r);
  EXPECT_TRUE(this->check.commits.empty());
  EXPECT_TRUE(SamePixels(*before, this->Surface()));
  // The brush's colour is the cut: blue left of x = 20, white right of it.
  auto colour = this->brush->GetColor();
  ASSERT_TRUE(colour);
  ASSERT_EQ(colour->Width(), 13);
  ASSERT_EQ(colour->Height(), 9);
  EXPECT_TRUE(AllOf(*colour, 0, 0, 10, 9, kBlue));
  EXPECT_TRUE(AllOf(*colour, 10, 0, 3, 9, kWhite));
}

TYPED_TEST(BoxTool, SelectionWithoutMemoryForTheCutOnlyRepaints) {
  this->Switches(true, true, true);
  {
    FailPixelMemory noCut(13 * 9 * 4);
    this->Gesture({{10, 8}, {16, 12}, {22, 16}, {22, 16}});
  }
  EXPECT_EQ(this->log, (std::vector<std::string>{"update", "update", "update"}));
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
  // The brush took the figure but kept its flat red colour.
  EXPECT_TRUE(this->brush->GetShape().template Is<Object2D>());
  EXPECT_EQ(this->brush->dab->Pixel(this->brush->dab->Width() / 2, this->brush->dab->Height() / 2), kRed);
}

TYPED_TEST(BoxTool, RepeatLastStampsTheBrushOfNowAtTheOldPlace) {
  this->tool.RepeatLast();  // nothing committed yet
  EXPECT_TRUE(this->log.empty());
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));

  this->Switches(true, false);
  this->Gesture(kCommitPath);
  const auto first = PixelCopy(this->Surface());
  this->doc->MakeUndoBuffer(mRect{0, 0, 40, 30});
  this->doc->UndoAction();
  this->brush->ChangeColor(kBlue);
  this->log.clear();
  this->check.commits.clear();
  this->tool.RepeatLast();
  EXPECT_EQ(this->log, (std::vector<std::string>{"shape"}));
  EXPECT_EQ(this->check.commits, (std::vector<mRect>{{5, 5, 21, 16}}));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(first->Pixel(x, y) == kRed, this->Surface().Pixel(x, y) == kBlue) << x << ", " << y;
}

TYPED_TEST(BoxTool, ASelectionCommitStillTakesTheFigureAndItsPlace) {
  this->Switches(false, false, true);
  this->Gesture({{10, 8}, {16, 12}, {22, 16}, {22, 16}});
  EXPECT_TRUE(this->brush->GetShape().template Is<Object2D>());
  // Every box tool puts the dab within a pixel or two of the figure's corner.
  EXPECT_NEAR(this->brush->x, 10, 2);
  EXPECT_NEAR(this->brush->y, 8, 4);
}

TYPED_TEST(BoxTool, ABandLeftByAnUnfinishedGestureIsWiped) {
  this->tool.MouseDown(5, 5);
  this->tool.MouseDrag(15, 12);  // no release: the window switched pictures
  auto other = std::make_shared<TesselPicture>(40, 30, 72, "Other");
  this->tool.SetG(other);
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
  this->tool.MouseUp(15, 12);
  EXPECT_TRUE(AllOf(*other->GetCanvas(), 0, 0, 40, 30, kWhite));

  this->tool.SetG(this->doc);
  this->tool.MouseDown(5, 5);
  this->tool.MouseDrag(15, 12);
  this->log.clear();
  this->tool.MouseDown(30, 20);  // a press without the release before it
  EXPECT_EQ(this->log, (std::vector<std::string>{"update"}));
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
}

TYPED_TEST(BoxTool, AShapeOnALayerChangesOnlyThatLayer) {
  auto layer = mLayer::New(40, 30, 4);
  ASSERT_TRUE(layer);
  this->doc->layers.push_back(layer);
  this->doc->SelectLayer(1);
  this->tool.SetG(this->doc);
  this->Switches(true, true);
  ASSERT_TRUE(this->check.Run(this->tool, kCommitPath));
  EXPECT_EQ(layer->Pixel(15, 12), kRed);
  this->doc->SelectLayer(0);
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
}

TYPED_TEST(BoxTool, NoGestureWithoutABrush) {
  this->tool.SetBrush(nullptr);
  this->Switches(true, true);
  this->Gesture(kCommitPath);
  EXPECT_TRUE(this->log.empty());
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
  // A brush taken away mid-gesture: the band goes and the view is told.
  this->tool.SetBrush(this->brush);
  this->tool.MouseDown(5, 5);
  this->tool.MouseDrag(11, 9);
  this->tool.SetBrush(nullptr);
  this->log.clear();
  this->tool.MouseUp(11, 9);
  EXPECT_EQ(this->log, (std::vector<std::string>{"update"}));
  EXPECT_TRUE(AllOf(this->Surface(), 0, 0, 40, 30, kWhite));
}

}  // namespace
}  // namespace tessel
