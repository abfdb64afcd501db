#include "materials/m_material_control.h"

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/oval_shape.h"
#include "platform/windows/window.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::AllOf;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;

constexpr int kBox = 30;

// The colour item i of a test list: every one different, none white or red.
Color ItemColor(int i) { return Color(std::uint8_t(10 + i * 9), 120, 200); }

// A strip of five 30-pixel cells on an opened window, logging ItemClicked.
class StripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    strip = std::make_shared<mMaterialControl>(window);
    strip->SetBounds(0, 0, 5 * kBox, kBox);
    strip->ItemClicked = [this](const Variant& item, std::int32_t index) {
      raised.push_back(index);
      raisedItems.push_back(item);
    };
    window.OpenWindow();
    list = std::make_shared<mMaterialList>();
  }

  // Shows a list of n colour items, with the given first visible and current item.
  void ShowColours(int n, int start = 0, int current = 0) {
    for (int i = 0; i < n; ++i) list->append(Variant(ItemColor(i)));
    list->setstart(start);
    list->setcurrent(current);
    strip->SetList(list);
  }

  const Picture& Shown() const { return *strip->BackingPicture(); }
  // The colour in the middle of cell k of the control.
  Color Cell(int k) const { return Shown().Pixel(k * kBox + kBox / 2, kBox / 2); }
  bool AnyRed() const {
    for (int y = 0; y < Shown().Height(); ++y)
      for (int x = 0; x < Shown().Width(); ++x)
        if (Shown().Pixel(x, y) == kRed) return true;
    return false;
  }
  // A press at x, drags through xs, and the release at the last place.
  void Drag(int x, std::vector<int> xs) {
    ASSERT_TRUE(strip->Event_MouseDown(x, 5));
    for (int to : xs) strip->Event_MouseDrag(to, 5);
    strip->Event_MouseUp(xs.empty() ? x : xs.back(), 5);
  }

  Window window;
  std::shared_ptr<mMaterialControl> strip;
  std::shared_ptr<mMaterialList> list;
  std::vector<std::int32_t> raised;
  std::vector<Variant> raisedItems;
};

TEST_F(StripTest, OpensWithCellsFromItsSizeAndRefusesPressesWithoutAList) {
  EXPECT_EQ(strip->GetNumberOfDisplays(), 5);
  EXPECT_EQ(strip->type, "file");
  EXPECT_FALSE(strip->Event_MouseDown(10, 10));
  strip->Refresh();
  EXPECT_TRUE(AllOf(Shown(), 0, 0, 5 * kBox, kBox, kWhite));
}

TEST_F(StripTest, ThumbnailsPerKind) {
  testing::TempFolder folder;
  auto fileItem = std::make_shared<FolderItem>(folder / "green.png");
  ASSERT_TRUE(fileItem->SaveAsPicture(*testing::Solid(40, 40, testing::kGreen)));

  auto gradient = std::make_shared<mGradient>();
  gradient->SetProperties(Color(0, 0, 0), Color(255, 0, 0), 0, "h", 50, 50);
  auto triangle = std::make_shared<mPolygon>();
  triangle->AddPoint(0, 0);
  triangle->AddPoint(60, 0);
  triangle->AddPoint(0, 60);
  triangle->SetValues();

  list->append(Variant(ItemColor(0)));                                             // 0
  list->append(Variant(testing::Solid(100, 50, kRed)));                            // 1
  list->append(Variant(testing::Solid(50, 100, kBlue)));                           // 2
  list->append(Variant(gradient));                                                 // 3
  list->insert(4, Variant(fileItem));                                              // 4
  list->append(Variant(triangle));                                                 // 5
  list->insert(6, Variant(ItemColor(1)));                                          // 6, then:
  list->insert(7, Variant("not a material"));                                      // 7
  list->insert(8, Variant(std::make_shared<FolderItem>(folder / "missing.png")));  // 8
  list->insert(9, Variant(std::make_shared<mBrush>()));                            // 9: a red disc on its mask
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 80;
  oval->Height = 40;
  list->append(Variant(oval));  // 10: its silhouette on a square, scaled
  list->setcurrent(8);          // framed: its cell is checked inside the frame
  strip->SetBounds(0, 0, 11 * kBox, kBox);
  strip->SetList(list);
  const Picture& p = Shown();

  // A colour fills its cell.
  EXPECT_TRUE(AllOf(p, 0, 0, kBox, kBox, ItemColor(0)));
  // 100 x 50: full width, half height, centred with white bands above and below.
  EXPECT_TRUE(AllOf(p, 30, 0, kBox, 7, kWhite));
  EXPECT_TRUE(AllOf(p, 30, 7, kBox, 15, kRed));
  EXPECT_TRUE(AllOf(p, 30, 22, kBox, 8, kWhite));
  // 50 x 100: full height, half width, centred.
  EXPECT_TRUE(AllOf(p, 60, 0, 7, kBox, kWhite));
  EXPECT_TRUE(AllOf(p, 67, 0, 15, kBox, kBlue));
  EXPECT_TRUE(AllOf(p, 82, 0, 8, kBox, kWhite));
  // A gradient fills the whole cell: its lines run across, dark at the centre
  // and red at the top and bottom.
  for (int x : {90, 119}) {
    EXPECT_LT(p.Pixel(x, 15).red, 40) << x;
    for (int y : {0, 29}) {
      EXPECT_GT(p.Pixel(x, y).red, 215) << x << "," << y;
      EXPECT_EQ(p.Pixel(x, y).blue, 0) << x << "," << y;
    }
  }
  // A picture file is opened and shown.
  EXPECT_TRUE(AllOf(p, 120, 0, kBox, kBox, testing::kGreen));
  // A polygon: black inside, white outside.
  EXPECT_EQ(p.Pixel(150 + 5, 5), testing::kBlack);
  EXPECT_EQ(p.Pixel(150 + 28, 28), kWhite);
  EXPECT_TRUE(AllOf(p, 180, 0, kBox, kBox, ItemColor(1)));
  // No thumbnail: an empty cell, not the colour rendered just before.
  EXPECT_TRUE(AllOf(p, 210, 0, kBox, kBox, kWhite));
  EXPECT_TRUE(AllOf(p, 241, 1, kBox - 2, kBox - 2, kWhite));
  // A brush's dab, scaled: the disc red, the corners outside it white.
  EXPECT_TRUE(AllOf(p, 270 + 10, 10, 10, 10, kRed));
  for (int x : {270, 299})
    for (int y : {0, 29}) EXPECT_EQ(p.Pixel(x, y), kWhite) << x << "," << y;
  // A vector shape: its black silhouette, wider than tall.
  EXPECT_EQ(p.Pixel(300 + 15, 15), testing::kBlack);
  EXPECT_EQ(p.Pixel(300 + 2, 15), testing::kBlack);
  EXPECT_EQ(p.Pixel(300 + 15, 2), kWhite);
  EXPECT_TRUE(raised.empty());
}

TEST_F(StripTest, RedFrameMarksTheCurrentItemInsideItsCell) {
  ShowColours(8, 2, 4);
  const Picture& p = Shown();
  // Item 4 is in cell 2 (x 60..89): a one-pixel frame over the thumbnail.
  EXPECT_TRUE(AllOf(p, 60, 0, kBox, 1, kRed));
  EXPECT_TRUE(AllOf(p, 60, 29, kBox, 1, kRed));
  EXPECT_TRUE(AllOf(p, 60, 0, 1, kBox, kRed));
  EXPECT_TRUE(AllOf(p, 89, 0, 1, kBox, kRed));
  EXPECT_TRUE(AllOf(p, 61, 1, kBox - 2, kBox - 2, ItemColor(4)));
  // The other cells are untouched.
  for (int k : {0, 1, 3, 4}) EXPECT_TRUE(AllOf(p, k * kBox, 0, kBox, kBox, ItemColor(2 + k))) << k;
}

TEST_F(StripTest, FewerItemsThanCellsLeaveTheRestClearedAndDoNotScroll) {
  ShowColours(3, 0, 0);
  EXPECT_TRUE(AllOf(Shown(), 90, 0, 60, kBox, kWhite));
  Drag(100, {50, 0});
  EXPECT_EQ(list->getstart(), 0);
  EXPECT_TRUE(raised.empty());
  // A click on an empty cell selects the last item.
  Drag(130, {});
  EXPECT_EQ(raised, std::vector<std::int32_t>{2});
}

TEST_F(StripTest, HalfACellIsStillAClickOnePixelMoreScrollsAndSelectsNothing) {
  ShowColours(20, 5, 5);
  // Exactly 15 pixels either way: a click at the release.
  Drag(100, {115});
  EXPECT_EQ(list->getstart(), 5);
  EXPECT_EQ(raised, std::vector<std::int32_t>{5 + 3});
  Drag(100, {85});
  EXPECT_EQ(raised, (std::vector<std::int32_t>{8, 5 + 2}));

  // 16 pixels left: the view takes one step on, and the release selects nothing.
  raised.clear();
  Drag(100, {84});
  EXPECT_EQ(list->getstart(), 6);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(list->getcurrent(), 7);
  EXPECT_EQ(Cell(0), ItemColor(6));
  // 16 pixels right: one step back.
  Drag(100, {116});
  EXPECT_EQ(list->getstart(), 5);
  EXPECT_TRUE(raised.empty());
}

TEST_F(StripTest, OneCellPerDragEventBoundedAtBothEnds) {
  ShowColours(8, 0, 0);  // 8 items, 5 cells: start runs from 0 to 3
  ASSERT_TRUE(strip->Event_MouseDown(140, 5));
  std::vector<int> starts;
  for (int x : {0, -400, -800, -1200, -1600}) {  // far, fast moves to the left
    strip->Event_MouseDrag(x, 5);
    starts.push_back(list->getstart());
  }
  for (int x : {-1200, -800, -400, 0, 400, 800}) {  // and back to the right
    strip->Event_MouseDrag(x, 5);
    starts.push_back(list->getstart());
  }
  strip->Event_MouseUp(800, 5);
  EXPECT_EQ(starts, (std::vector<int>{1, 2, 3, 3, 3, 2, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(list->getcurrent(), 0);
}

TEST_F(StripTest, ReleaseOutsideTheControlWithoutADragIsClampedToTheList) {
  ShowColours(8, 2, 4);
  Drag(10, {});
  Drag(-5, {});
  Drag(20, {9000});  // a drag of more than half a cell: nothing
  strip->Event_MouseDown(20, 5);
  strip->Event_MouseUp(9000, 5);
  EXPECT_EQ(raised, (std::vector<std::int32_t>{2, 1, 7}));
  list->setstart(0);
  Drag(-5, {});
  EXPECT_EQ(raised.back(), 0);
}

TEST_F(StripTest, SetCurrentRaisesEvenWhenUnchangedClampsAndNeverScrolls) {
  ShowColours(20, 10, 12);
  strip->SetCurrent(12);
  strip->SetCurrent(99);
  strip->SetCurrent(-4);
  EXPECT_EQ(raised, (std::vector<std::int32_t>{12, 19, 0}));
  EXPECT_EQ(raisedItems.back(), Variant(ItemColor(0)));
  // Item 0 lies outside the shown cells: no scroll, no frame, until a page shows it.
  EXPECT_EQ(list->getstart(), 10);
  EXPECT_FALSE(AnyRed());
  strip->GoFirst();
  EXPECT_EQ(Shown().Pixel(0, 0), kRed);
  EXPECT_EQ(raised.size(), 3u);
}

// The owner of the strip may refuse the clicked item: by saying so, or because its
// work ran out of memory. The item current before stays current and framed, so the
// strip never frames what its owner does not have; an item taken is framed.
TEST_F(StripTest, AnItemTheOwnerRefusesIsNeitherCurrentNorFramed) {
  struct Case {
    const char* name;
    std::function<void()> owner;
    bool taken;
  };
  const Case cases[] = {
      {"taken", [] {}, true},
      {"refused", [this] { strip->RefuseCurrent(); }, false},
      {"refused for want of memory", [] { throw std::bad_alloc(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list = std::make_shared<mMaterialList>();
    ShowColours(5, 0, 1);
    strip->ItemClicked = [&](const Variant&, std::int32_t index) {
      raised.push_back(index);
      // The owner reads the clicked item as the list's current one.
      EXPECT_EQ(list->getcurrent(), index);
      c.owner();
    };
    raised.clear();
    ASSERT_TRUE(strip->Event_MouseDown(3 * kBox + 5, 5));
    try {
      strip->Event_MouseUp(3 * kBox + 5, 5);
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(raised, std::vector<std::int32_t>{3});
    const int current = c.taken ? 3 : 1;
    EXPECT_EQ(list->getcurrent(), current);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Shown().Pixel(k * kBox, 0) == kRed, k == current) << "cell " << k;

    // A refusal is the click's own: the next one is taken.
    strip->ItemClicked = [&](const Variant&, std::int32_t index) { raised.push_back(index); };
    strip->SetCurrent(4);
    EXPECT_EQ(list->getcurrent(), 4);
    EXPECT_EQ(Shown().Pixel(4 * kBox, 0), kRed);
  }
}

TEST_F(StripTest, SetCurrentOnAnEmptyListDoesNothing) {
  strip->SetList(list);
  strip->SetCurrent(0);
  EXPECT_TRUE(raised.empty());
  Drag(10, {});
  EXPECT_TRUE(raised.empty());
}

TEST_F(StripTest, AppendRaisesOnlyForTheFirstItem) {
  strip->SetList(list);
  strip->AppendToList(Variant(ItemColor(0)));
  EXPECT_EQ(raised, std::vector<std::int32_t>{0});
  EXPECT_EQ(raisedItems[0], Variant(ItemColor(0)));
  EXPECT_EQ(Shown().Pixel(0, 0), kRed);

  for (int i = 1; i < 8; ++i) strip->AppendToList(Variant(ItemColor(i)));
  list->setstart(2);
  list->setcurrent(3);
  strip->AppendToList(Variant(ItemColor(8)));
  strip->AppendToList(Variant("refused"));
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(list->getnumber(), 9);
  EXPECT_EQ(list->getstart(), 2);
  EXPECT_EQ(list->getcurrent(), 3);
  strip->GoLast(strip->GetNumberOfDisplays());
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Cell(k), ItemColor(4 + k)) << k;
}

TEST_F(StripTest, RemoveCurrentFromList) {
  // The last of several: the new last becomes current and is applied.
  ShowColours(6, 0, 5);
  strip->RemoveCurrentFromList();
  EXPECT_EQ(list->getnumber(), 5);
  EXPECT_EQ(raised, std::vector<std::int32_t>{4});
  EXPECT_EQ(raisedItems[0], Variant(ItemColor(4)));

  // One in the middle: the cells close up behind it.
  strip->SetCurrent(1);
  strip->RemoveCurrentFromList();
  EXPECT_EQ(raised.back(), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Cell(k), ItemColor(k == 0 ? 0 : k + 1)) << k;
  EXPECT_TRUE(AllOf(Shown(), 4 * kBox, 0, kBox, kBox, kWhite));
}

TEST_F(StripTest, RemovingFromTheLastPageKeepsItFull) {
  ShowColours(20, 15, 17);
  strip->RemoveCurrentFromList();
  EXPECT_EQ(list->getstart(), 14);
  EXPECT_EQ(raised, std::vector<std::int32_t>{17});
  EXPECT_EQ(raisedItems[0], Variant(ItemColor(18)));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Cell(k), k < 3 ? ItemColor(14 + k) : ItemColor(15 + k)) << k;
}

TEST_F(StripTest, RemovingTheOnlyItemRaisesNothingAndClearsAndAnEmptyListIsLeftAlone) {
  ShowColours(1, 0, 0);
  strip->RemoveCurrentFromList();
  EXPECT_EQ(list->getnumber(), 0);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(AllOf(Shown(), 0, 0, 5 * kBox, kBox, kWhite));
  strip->RemoveCurrentFromList();
  EXPECT_EQ(strip->GetUbound(), -1);
  EXPECT_TRUE(raised.empty());
}

// The menus ask a strip what it holds before its list has come (the starter
// materials are read as the program starts).
TEST_F(StripTest, AStripWithoutAListHoldsNothing) {
  EXPECT_EQ(strip->GetUbound(), -1);
  EXPECT_EQ(strip->GetCurrent(), -1);
}

TEST_F(StripTest, ThumbnailsAreKeptUntilTheStripIsReset) {
  testing::TempFolder folder;
  std::vector<std::shared_ptr<FolderItem>> files;
  for (int i = 0; i < 7; ++i) {
    files.push_back(std::make_shared<FolderItem>(folder / ("c" + std::to_string(i) + ".png")));
    ASSERT_TRUE(files.back()->SaveAsPicture(*testing::Solid(8, 8, ItemColor(i))));
    list->insert(i, Variant(files.back()));
  }
  strip->SetList(list);
  for (const auto& f : files) std::filesystem::remove(f->AbsolutePath());

  // Scrolling, paging, selecting and appending show the thumbnails read before.
  Drag(100, {80});
  strip->SetCurrent(3);
  strip->PageRight(5);
  strip->AppendToList(Variant(ItemColor(7)));
  strip->GoFirst();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Cell(k), ItemColor(k)) << k;

  // A reset reads again: the files are gone, so their cells are empty.
  strip->ResetStrip();
  EXPECT_EQ(Cell(0), kWhite);
  strip->GoLast(5);
  EXPECT_EQ(Cell(4), ItemColor(7));
}

TEST_F(StripTest, ListChangedBehindTheStripIsRenderedWhenAppending) {
  ShowColours(3, 0, 0);
  list->remove(0);  // directly, without a reset
  list->append(Variant(ItemColor(9)));
  strip->AppendToList(Variant(ItemColor(10)));
  EXPECT_EQ(Cell(0), ItemColor(1));
  EXPECT_EQ(Cell(2), ItemColor(9));
  EXPECT_EQ(Cell(3), ItemColor(10));
}

TEST_F(StripTest, WidthChangesChangeTheNumberOfCells) {
  ShowColours(10, 0, 0);
  strip->SetWidth(3 * kBox);
  EXPECT_EQ(strip->GetNumberOfDisplays(), 3);
  // Scrolling is bounded by the cells shown now: start may reach 10 - 3.
  ASSERT_TRUE(strip->Event_MouseDown(80, 5));
  for (int i = 1; i <= 9; ++i) strip->Event_MouseDrag(80 - 20 * i, 5);
  EXPECT_EQ(list->getstart(), 7);
  strip->Event_MouseUp(-100, 5);

  // Resized trims to whole cells and pulls start back when the cells are not filled.
  strip->SetWidth(7 * kBox + 4);
  strip->Resized();
  EXPECT_EQ(strip->Width(), 7 * kBox);
  EXPECT_EQ(strip->GetNumberOfDisplays(), 7);
  EXPECT_EQ(list->getstart(), 3);
  strip->SetWidth(12 * kBox + 29);
  strip->Resized();
  EXPECT_EQ(strip->Width(), 12 * kBox);
  EXPECT_EQ(list->getstart(), 0);
}

TEST_F(StripTest, CurrentItemJustPastTheLastWholeCellIsFramedInThePartCell) {
  ShowColours(10, 0, 5);
  strip->SetWidth(5 * kBox + 10);  // five cells and a third
  strip->Refresh();
  EXPECT_EQ(Shown().Pixel(5 * kBox, 0), kRed);
  EXPECT_EQ(Shown().Pixel(5 * kBox + 5, 15), ItemColor(5));
}

}  // namespace
}  // namespace tessel
