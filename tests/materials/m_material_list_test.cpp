#include "materials/m_material_list.h"

#include <gtest/gtest.h>

#include "platform/picture.h"

namespace tessel {
namespace {

TEST(MaterialList, StartsEmpty) {
  mMaterialList list;
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_EQ(list.getcurrent(), 0);
  EXPECT_FALSE(list.getmodified());
  EXPECT_TRUE(list.getobject().IsNil());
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
  for (Case c : {Case{12, 9}, Case{-1, 0}, Case{4, 4}, Case{9, 9}}) {
    list.setcurrent(c.asked);
    EXPECT_EQ(list.getcurrent(), c.given) << c.asked;
  }
  list.setcurrent(4);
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
  list.append(Variant(pic));
  auto stored = list.getobject().As<Picture>();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored, pic);
  EXPECT_FALSE(stored->HasMask());
  EXPECT_EQ(stored->Pixel(1, 1), Color(255, 0, 0));
  EXPECT_EQ(stored->Pixel(2, 2), Color(255, 255, 255));
  pic->SetPixel(0, 0, Color(0, 255, 0));
  EXPECT_EQ(stored->Pixel(0, 0), Color(255, 255, 255));
  EXPECT_TRUE(list.getmodified());
}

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
  list.insert(0, Variant(a));
  list.insert(0, Variant(b));
  list.insert(5, Variant(a));  // past the end: refused
  ASSERT_EQ(list.getnumber(), 2);
  list.setcurrent(1);
  EXPECT_EQ(list.getobject().As<Picture>(), a);
  list.setcurrent(0);
  EXPECT_EQ(list.getobject().As<Picture>(), b);
  list.setcurrent(1);
  list.remove(0);
  EXPECT_EQ(list.getnumber(), 1);
  EXPECT_EQ(list.getcurrent(), 1);  // left as it was, past the last item
  EXPECT_TRUE(list.getobject().IsNil());
  list.remove(7);
  EXPECT_EQ(list.getnumber(), 1);
}

TEST(MaterialList, EraseallEmptiesAndClearsModified) {
  mMaterialList list;
  list.append(Variant(Color(1, 2, 3)));
  list.append(Variant(Color(4, 5, 6)));
  list.setcurrent(1);
  list.eraseall();
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_EQ(list.getcurrent(), 0);
  EXPECT_FALSE(list.getmodified());
}

}  // namespace
}  // namespace tessel
