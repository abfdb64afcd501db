/*
 * Checks that a Variant keeps the kind of what it holds: type tests and As casts on objects, nil
 * for empty and null pointers, the value accessors, and equality that compares objects by identity
 * and text by content.
 */
#include <gtest/gtest.h>

#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/oval_shape.h"

namespace tessel {
namespace {

TEST(Variant, ObjectsAnswerTheirTypeTests) {
  auto picture = Picture::New(8, 6);
  const Variant v(picture);
  EXPECT_TRUE(v.IsObject());
  EXPECT_TRUE(v.Is<Picture>());
  EXPECT_EQ(v.As<Picture>(), picture);  // the very object
  EXPECT_FALSE(v.Is<FolderItem>());
  EXPECT_FALSE(v.Is<OvalShape>());
  // A failed type test makes As give null.
  EXPECT_EQ(v.As<FolderItem>(), nullptr);

  const Variant file(std::make_shared<FolderItem>("/tmp/x.png"));
  EXPECT_TRUE(file.Is<FolderItem>());
  EXPECT_FALSE(file.Is<Picture>());
}

TEST(Variant, ValuesKeepTheirKind) {
  EXPECT_TRUE(Variant().IsNil());
  // A null object pointer counts as nil, like a default Variant.
  EXPECT_TRUE(Variant(std::shared_ptr<Picture>()).IsNil());
  const Variant colour(Color(1, 2, 3)), integer(std::int32_t(7)), real(2.5), text("flat");
  EXPECT_TRUE(colour.IsColor());
  EXPECT_EQ(colour.ColorValue(), Color(1, 2, 3));
  EXPECT_FALSE(colour.IsObject());
  EXPECT_EQ(integer.IntegerValue(), 7);
  EXPECT_EQ(integer.DoubleValue(), 7.0);
  EXPECT_EQ(real.DoubleValue(), 2.5);
  EXPECT_EQ(text.StringValue(), "flat");
  EXPECT_FALSE(text.Is<Picture>());
}

TEST(Variant, EqualObjectsAreTheVerySameObject) {
  auto a = Picture::New(1, 1), b = Picture::New(1, 1);
  EXPECT_EQ(Variant(a), Variant(a));
  // Two pictures alike in size and content still differ, since objects compare by identity.
  EXPECT_NE(Variant(a), Variant(b));
  EXPECT_EQ(Variant("x"), Variant(std::string("x")));
}

}  // namespace
}  // namespace tessel
