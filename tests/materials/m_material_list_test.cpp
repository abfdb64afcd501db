/*
 * Tests for mMaterialList. The list holds material variants and keeps a current index that is
 * clamped to the list, a paging start index, one state per item and a modified flag. append
 * accepts only some kinds. It copies pictures, polygons and vector shapes, and keeps gradients and
 * colours as given, while insert stores the object itself. Each test builds a fresh list. Where
 * FillWithColours fills it, item i holds a colour whose red is i, and the modified flag starts
 * clear.
 */
#include "materials/m_material_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "list_fixtures.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {
namespace {

TEST(MaterialList, StartsEmpty) {
  mMaterialList list;
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_EQ(list.getcurrent(), 0);
  EXPECT_FALSE(list.getmodified());
  EXPECT_TRUE(list.getobject().IsNil());
  // With no items the only position is 0, so setcurrent clamps any request, above or below, to 0.
  list.setcurrent(5);
  EXPECT_EQ(list.getcurrent(), 0);
  list.setcurrent(-3);
  EXPECT_EQ(list.getcurrent(), 0);
}

TEST(MaterialList, SetcurrentClampsToTheList) {
  mMaterialList list;
  for (int i = 0; i < 10; ++i) list.append(Variant(Color(i, 0, 0)));
  struct Case {
    int asked, given;
  };
  // Ten items give valid positions 0 to 9: 12 clamps down to 9, -1 clamps up to 0, and 4 and 9 are
  // kept as asked.
  for (Case c : {Case{12, 9}, Case{-1, 0}, Case{4, 4}, Case{9, 9}}) {
    list.setcurrent(c.asked);
    EXPECT_EQ(list.getcurrent(), c.given) << c.asked;
  }
  list.setcurrent(4);
  // getobject reads the item at current, and item 4 holds Color(4, 0, 0) because the loop appended
  // colour i at position i.
  EXPECT_EQ(list.getobject().ColorValue(), Color(4, 0, 0));
}

TEST(MaterialList, AppendCopiesPicturesByDrawing) {
  mMaterialList list;
  auto pic = Picture::New(8, 6);
  pic->SetPixel(1, 1, Color(255, 0, 0));
  auto mask = pic->Mask();
  mask->GetGraphics().ForeColor = Color(0, 0, 0);
  mask->GetGraphics().FillRect(0, 0, 8, 6);
  mask->SetPixel(2, 2, Color(255, 255, 255));  // the one hidden pixel
  pic->SetPixel(2, 2, Color(0, 0, 255));
  // append draws the picture into a new one, so the mask is baked into the pixels rather than
  // carried over.
  list.append(Variant(pic));
  auto stored = list.getobject().As<Picture>();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored, pic);
  EXPECT_FALSE(stored->HasMask());
  EXPECT_EQ(stored->Pixel(1, 1), Color(255, 0, 0));
  // Where the mask hid the pixel, the copy shows white rather than the blue painted there.
  EXPECT_EQ(stored->Pixel(2, 2), Color(255, 255, 255));
  pic->SetPixel(0, 0, Color(0, 255, 0));
  // A change made to the source after append stays out of the copy.
  EXPECT_EQ(stored->Pixel(0, 0), Color(255, 255, 255));
  EXPECT_TRUE(list.getmodified());
}

// The flag records that append was called, not that the count changed: three refused kinds leave
// the list empty yet modified.
TEST(MaterialList, AppendRefusesOtherKindsButMarksModified) {
  mMaterialList list;
  list.append(Variant("a string"));
  list.append(Variant());
  list.append(Variant(std::int32_t(3)));
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_TRUE(list.getmodified());
}

TEST(MaterialList, InsertStoresTheObjectItselfAndRemoveTakesItOut) {
  mMaterialList list;
  auto a = Picture::New(2, 2), b = Picture::New(3, 3);
  // Unlike append, insert keeps the very picture object given, and inserting at 0 twice puts b
  // before a.
  list.insert(0, Variant(a));
  list.insert(0, Variant(b));
  list.insert(5, Variant(a));  // past the end: refused
  ASSERT_EQ(list.getnumber(), 2);
  list.setcurrent(1);
  EXPECT_EQ(list.getobject().As<Picture>(), a);
  list.setcurrent(0);
  EXPECT_EQ(list.getobject().As<Picture>(), b);
  list.setcurrent(1);
  // remove leaves current untouched, so current 1 now equals the count of 1 and getobject finds no
  // item.
  list.remove(0);
  EXPECT_EQ(list.getnumber(), 1);
  EXPECT_EQ(list.getcurrent(), 1);  // left as it was, past the last item
  EXPECT_TRUE(list.getobject().IsNil());
  // An index past the end is ignored.
  list.remove(7);
  EXPECT_EQ(list.getnumber(), 1);
}

TEST(MaterialList, EraseallEmptiesAndClearsModified) {
  mMaterialList list;
  list.append(Variant(Color(1, 2, 3)));
  list.append(Variant(Color(4, 5, 6)));
  list.setcurrent(1);
  // eraseall resets the count and current and clears the flag that the two appends set.
  list.eraseall();
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_EQ(list.getcurrent(), 0);
  EXPECT_FALSE(list.getmodified());
}

using testing::FillWithColours;

// Which colour item i holds, or -1 when it is no colour.
int Red(const mMaterialList& list, int i) {
  // getnobject yields nil outside the list, so an index past the end also reads as -1.
  const Variant v = list.getnobject(i);
  return v.IsColor() ? v.ColorValue().red : -1;
}

// Indices, paging and removal: each case starts from a list of `items` colours with
// current and start 0 and the modified flag clear, runs its steps, and states the
// count, current, start and flag it leaves (and, where it matters, which colour is
// current: -1 for none).
TEST(MaterialList, IndicesPagingAndRemovalTable) {
  struct Case {
    std::string name;
    int items;
    std::function<void(mMaterialList&)> steps;
    // Removal rules the cases fix: removecurrent on the last item moves current back one,
    // elsewhere current stays and now holds the next item, and past the end it only clamps current
    // without touching the flag. remove(i) never moves current, which can leave it equal to the
    // count.
    int number, current, start;
    bool modified;
    // -1 whenever current names no item, on an empty list or with current left past the end.
    int currentRed;
  };
  using L = mMaterialList&;
  // Paging with n cells over ten items caps start at 10 - n, for example 6 for four cells.
  // pageright adds n up to that cap, pageleft subtracts n down to 0, and golast(n) jumps to the
  // cap but gives 0 when n is 0 or not below the count. setstart accepts 0 to 9 and resets
  // anything else to 0 rather than clamping it.
  const std::vector<Case> cases = {
      {"empty: setcurrent(5)", 0, [](L l) { l.setcurrent(5); }, 0, 0, 0, false, -1},
      {"empty: setcurrent(-3)", 0, [](L l) { l.setcurrent(-3); }, 0, 0, 0, false, -1},
      {"empty: setstart(2)", 0, [](L l) { l.setstart(2); }, 0, 0, 0, false, -1},
      {"empty: pageright(8)", 0, [](L l) { l.pageright(8); }, 0, 0, 0, false, -1},
      {"empty: golast(8)", 0, [](L l) { l.golast(8); }, 0, 0, 0, false, -1},
      {"empty: removecurrent does nothing", 0, [](L l) { l.removecurrent(); }, 0, 0, 0, false, -1},
      {"empty: remove(0), remove(-1)", 0, [](L l) { l.remove(0), l.remove(-1); }, 0, 0, 0, false, -1},
      {"ten: setcurrent(12)", 10, [](L l) { l.setcurrent(12); }, 10, 9, 0, false, 9},
      {"ten: setcurrent(-1)", 10, [](L l) { l.setcurrent(5), l.setcurrent(-1); }, 10, 0, 0, false, 0},
      {"ten: setstart(12) gives 0, not 9", 10, [](L l) { l.setstart(4), l.setstart(12); }, 10, 0, 0, false, 0},
      {"ten: setstart(9)", 10, [](L l) { l.setstart(9); }, 10, 0, 9, false, 0},
      {"ten: setstart(-1)", 10, [](L l) { l.setstart(3), l.setstart(-1); }, 10, 0, 0, false, 0},
      {"four cells: pageright once", 10, [](L l) { l.pageright(4); }, 10, 0, 4, false, 0},
      {"four cells: pageright twice stops at 6", 10, [](L l) { l.pageright(4), l.pageright(4); }, 10, 0, 6, false, 0},
      {"four cells: pageright thrice stays 6", 10, [](L l) { l.pageright(4), l.pageright(4), l.pageright(4); }, 10, 0,
       6, false, 0},
      {"four cells: from 6 pageleft gives 2", 10, [](L l) { l.setstart(6), l.pageleft(4); }, 10, 0, 2, false, 0},
      {"four cells: from 6 pageleft twice gives 0", 10, [](L l) { l.setstart(6), l.pageleft(4), l.pageleft(4); }, 10, 0,
       0, false, 0},
      {"four cells: golast(4)", 10, [](L l) { l.golast(4); }, 10, 0, 6, false, 0},
      {"golast(12) gives 0", 10, [](L l) { l.setstart(5), l.golast(12); }, 10, 0, 0, false, 0},
      {"golast(0) gives 0", 10, [](L l) { l.setstart(5), l.golast(0); }, 10, 0, 0, false, 0},
      {"gofirst", 10, [](L l) { l.setstart(7), l.gofirst(); }, 10, 0, 0, false, 0},
      {"three items, four cells: pageright stays 0", 3, [](L l) { l.pageright(4); }, 3, 0, 0, false, 0},
      {"removecurrent at 9: current 8", 10, [](L l) { l.setcurrent(9), l.removecurrent(); }, 9, 8, 0, true, 8},
      {"removecurrent at 3: the next item", 10, [](L l) { l.setcurrent(3), l.removecurrent(); }, 9, 3, 0, true, 4},
      {"removecurrent of the only item", 1, [](L l) { l.removecurrent(); }, 0, 0, 0, true, -1},
      {"remove(2) leaves current past the end", 10, [](L l) { l.setcurrent(9), l.remove(2); }, 9, 9, 0, true, -1},
      {"then setcurrent(9) gives 8", 10, [](L l) { l.setcurrent(9), l.remove(2), l.setcurrent(9); }, 9, 8, 0, true, 9},
      {"remove and insert past the end do nothing", 10, [](L l) { l.remove(10), l.insert(11, Variant(Color())); }, 10,
       0, 0, false, 0},
      {"removecurrent past the end does nothing but clamp", 10,
       [](L l) { l.setcurrent(9), l.remove(9), l.setmodified(false), l.removecurrent(); }, 9, 8, 0, false, 8},
      {"append of a folder item or a string adds nothing", 2,
       [](L l) { l.append(Variant(std::make_shared<FolderItem>("/tmp"))), l.append(Variant("text")); }, 2, 0, 0, true,
       0},
      {"eraseall on a modified list", 10, [](L l) { l.setcurrent(7), l.setstart(5), l.remove(0), l.eraseall(); }, 0, 0,
       0, false, -1},
      {"insert at the front", 3, [](L l) { l.insert(0, Variant(Color(50, 0, 0))); }, 4, 0, 0, true, 50},
      {"insert at the end", 3, [](L l) { l.insert(3, Variant(Color(50, 0, 0))), l.setcurrent(3); }, 4, 3, 0, true, 50},
      {"setcurrent, setstart and paging leave the flag", 10,
       [](L l) { l.setcurrent(4), l.setstart(2), l.pageright(4), l.pageleft(1), l.golast(4), l.gofirst(); }, 10, 4, 0,
       false, 4},
  };
  // Each case gets its own list, so no state carries over from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mMaterialList list;
    FillWithColours(list, c.items);
    c.steps(list);
    EXPECT_EQ(list.getnumber(), c.number);
    EXPECT_EQ(list.getcurrent(), c.current);
    EXPECT_EQ(list.getstart(), c.start);
    EXPECT_EQ(list.getmodified(), c.modified);
    EXPECT_EQ(Red(list, list.getcurrent()), c.currentRed);
    // One state entry per item: the last item has one, the one behind it none.
    if (c.number > 0) {
      EXPECT_EQ(list.getstate(c.number - 1), 0);
    }
    EXPECT_EQ(list.getstate(c.number), -1);
  }
}

TEST(MaterialList, ItemsOutsideTheListReadAsNothing) {
  mMaterialList list;
  EXPECT_TRUE(list.getnobject(0).IsNil());
  EXPECT_EQ(list.getstate(0), -1);
  FillWithColours(list, 3);
  EXPECT_TRUE(list.getnobject(-1).IsNil());
  EXPECT_TRUE(list.getnobject(3).IsNil());
  EXPECT_EQ(Red(list, 2), 2);
  EXPECT_EQ(list.getstate(-1), -1);
  // Only the in-range call takes effect. States start at 0, and setting one leaves the modified
  // flag clear.
  list.setstate(1, 7);
  list.setstate(3, 8);   // past the end: nothing
  list.setstate(-1, 8);  // nothing
  EXPECT_EQ(list.getstate(0), 0);
  EXPECT_EQ(list.getstate(1), 7);
  EXPECT_EQ(list.getstate(2), 0);
  EXPECT_FALSE(list.getmodified());
  // A state moves with its item.
  list.insert(0, Variant(Color(9, 9, 9)));
  // Inserting at 0 moves the old item 1's state to index 2 with it, and removing index 0 moves it
  // back.
  EXPECT_EQ(list.getstate(2), 7);
  list.remove(0);
  EXPECT_EQ(list.getstate(1), 7);
  // iscurrent is true only at current, which is still 0.
  EXPECT_TRUE(list.iscurrent(0));
  EXPECT_FALSE(list.iscurrent(1));
  list.setswitching(true);
  EXPECT_TRUE(list.getswitching());
}

TEST(MaterialList, AppendKeepsGradientsAndColoursAndCopiesPolygons) {
  mMaterialList list;
  auto gradient = std::make_shared<mGradient>();
  auto polygon = std::make_shared<mPolygon>();
  polygon->AddPoint(1, 2);
  polygon->AddPoint(5, 9);
  polygon->SetValues();
  // The gradient and the colour are stored as given, and the polygon as a copy.
  list.append(Variant(gradient));
  list.append(Variant(polygon));
  list.append(Variant(Color(1, 2, 3)));
  ASSERT_EQ(list.getnumber(), 3);
  EXPECT_EQ(list.getnobject(0).As<mGradient>(), gradient);
  auto stored = list.getnobject(1).As<mPolygon>();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored, polygon);
  EXPECT_EQ(stored->points, polygon->points);
  EXPECT_EQ(stored->basepoints, polygon->basepoints);
  // Width 4 and height 7 are the spans of the points (1, 2) and (5, 9): 5 - 1 and 9 - 2.
  EXPECT_EQ(stored->width, 4);
  EXPECT_EQ(stored->height, 7);
  polygon->AddPoint(20, 20);
  // A point added to the source after append does not reach the copy.
  EXPECT_EQ(stored->GetUbound(), 4);
  EXPECT_EQ(list.getnobject(2).ColorValue(), Color(1, 2, 3));
}

TEST(MaterialList, AppendCopiesVectorShapes) {
  mMaterialList list;
  auto oval = std::make_shared<OvalShape>();
  oval->Width = 40;
  oval->Height = 20;
  list.append(Variant(oval));
  list.append(Variant(std::make_shared<CurveShape>()));  // a lone curve is no shape of a list
  ASSERT_EQ(list.getnumber(), 1);
  auto stored = list.getnobject(0).As<OvalShape>();
  ASSERT_TRUE(stored);
  // The oval is copied, so a later edit of the source's Width leaves the stored 40.
  EXPECT_NE(stored, oval);
  EXPECT_EQ(stored->Width, 40);
  oval->Width = 5;
  EXPECT_EQ(stored->Width, 40);
}

TEST(MaterialList, GetobjectHandsOutTheStoredPictureItself) {
  mMaterialList list;
  list.append(Variant(Picture::New(8, 6)));
  list.append(Variant(Picture::New(8, 6)));
  list.setcurrent(1);
  // getobject hands out the stored picture, not a copy, so drawing through it changes item 1 in
  // the list. Item 0 keeps the white of a new picture.
  list.getobject().As<Picture>()->SetPixel(3, 4, Color(0, 0, 0));
  EXPECT_EQ(list.getnobject(1).As<Picture>()->Pixel(3, 4), Color(0, 0, 0));
  EXPECT_EQ(list.getnobject(0).As<Picture>()->Pixel(3, 4), Color(255, 255, 255));
}

}  // namespace
}  // namespace tessel
