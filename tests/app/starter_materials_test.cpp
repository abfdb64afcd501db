// The material folders the build puts beside the program, read the way the
// application reads them when it opens.

#include <gtest/gtest.h>

#include "brushes/m_shape.h"
#include "graphics/shape_rasterising.h"
#include "materials/m_material_list.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/oval_shape.h"
#include "support/picture_checks.h"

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

// The silhouette of a library shape as the brush settings make it: mirrored top to
// bottom when asked, then turned.
std::shared_ptr<Picture> Silhouette(const Variant& item, int degrees, bool flipped) {
  mShape shape(item);
  if (flipped) shape.FlipVertical();
  shape.ChangeRotation(degrees);
  return Globals::MakeAPictureFromShape(shape.GetShape());
}

// Every shape the program ships turns, and those that are not symmetric top to
// bottom show a flip. A turned figure keeps nearly all of itself; a rounded
// rectangle's picture is sized as it stands, so turned it is cut.
TEST_F(StarterMaterialsTest, EveryStarterShapeShowsItsTurnAndItsFlip) {
  struct Case {
    const char* name;
    bool turnShows;   // a quarter turn looks different
    bool flipShows;   // a top-to-bottom mirror looks different
    bool turnsWhole;  // turned, at least 95 % of it is left
  };
  const Case cases[] = {
      {"circle", false, false, true}, {"square", false, false, true}, {"rounded rectangle", true, false, false},
      {"ellipse", true, false, true}, {"star", true, true, true},     {"triangle", true, true, true},
      {"hexagon", true, false, true}, {"heart", true, true, true},
  };
  mMaterialList shapes;
  shapes.OpenShapeLibraryFromBinary(GetFolderItem("Shapes")->Child("TesselShapes"));
  ASSERT_EQ(shapes.getnumber(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < shapes.getnumber(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const Variant item = shapes.getnobject(i);
    const auto upright = Silhouette(item, 0, false);
    const auto turned = Silhouette(item, 90, false);
    const auto flipped = Silhouette(item, 0, true);
    ASSERT_TRUE(upright && turned && flipped);
    if (c.turnShows) {
      EXPECT_FALSE(testing::SamePixels(*upright, *turned));
    }
    if (c.flipShows) {
      EXPECT_FALSE(testing::SamePixels(*upright, *flipped));
    }
    const int area = testing::CountOf(*upright, testing::kBlack);
    EXPECT_GT(area, 1000);
    if (c.turnsWhole) {
      EXPECT_GE(testing::CountOf(*turned, testing::kBlack), area * 95 / 100);
    }
  }
}

}  // namespace
}  // namespace tessel
