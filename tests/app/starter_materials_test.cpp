// The material folders the build puts beside the program, read the way the
// application reads them when it opens.

#include <gtest/gtest.h>

#include "materials/m_material_list.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/oval_shape.h"

namespace tessel {
namespace {

class StarterMaterialsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER); }
  void TearDown() override { SetApplicationFolderForTesting(""); }

  static mMaterialList Load(const char* folder) {
    mMaterialList list;
    list.loadfolderofpictures(GetFolderItem(folder));
    return list;
  }
};

bool IsGrey(const Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.Pixel(x, y);
      if (c.red != c.green || c.green != c.blue) return false;
    }
  return true;
}

std::shared_ptr<Picture> Open(const mMaterialList& list, int i) {
  auto file = list.getnobject(i).As<FolderItem>();
  return file ? file->OpenAsPicture() : nullptr;
}

TEST_F(StarterMaterialsTest, EachFolderHoldsPicturesOnly) {
  struct Case {
    const char* folder;
    int atLeast;
    bool grey;
  };
  for (const Case& c : {Case{"Colors", 24, false}, Case{"Gradients", 10, true}, Case{"Textures", 8, true}}) {
    const mMaterialList list = Load(c.folder);
    EXPECT_GE(list.getnumber(), c.atLeast) << c.folder;
    EXPECT_EQ(list.getnumber(), GetFolderItem(c.folder)->Count()) << c.folder << ": a file that is no picture";
    EXPECT_FALSE(list.getmodified());
    for (int i = 0; i < list.getnumber(); ++i) {
      auto picture = Open(list, i);
      ASSERT_TRUE(picture) << c.folder << " " << i;
      if (c.grey) {
        EXPECT_TRUE(IsGrey(*picture)) << c.folder << " " << i;
      }
    }
  }
}

TEST_F(StarterMaterialsTest, TheFirstTextureLetsPaintThroughEverywhere) {
  auto plain = Open(Load("Textures"), 0);
  ASSERT_TRUE(plain);
  for (int y = 0; y < plain->Height(); ++y)
    for (int x = 0; x < plain->Width(); ++x) ASSERT_EQ(plain->Pixel(x, y), RGB(0, 0, 0));
}

TEST_F(StarterMaterialsTest, TheShapeLibraryStartsWithACircle) {
  mMaterialList shapes;
  shapes.OpenShapeLibraryFromBinary(GetFolderItem("Shapes")->Child("TesselShapes"));
  ASSERT_GE(shapes.getnumber(), 5);
  auto circle = shapes.getnobject(0).As<OvalShape>();
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->Width, circle->Height);
  EXPECT_GT(circle->Width, 0);
  for (int i = 0; i < shapes.getnumber(); ++i) EXPECT_TRUE(shapes.getnobject(i).IsObject()) << i;
}

}  // namespace
}  // namespace tessel
