// The material folders the build puts beside the program, read the way the
// application reads them when it opens.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "brushes/m_brush.h"
#include "brushes/m_shape.h"
#include "graphics/curve_bounds.h"
#include "graphics/shape_rasterising.h"
#include "materials/m_material_list.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/silhouette_canvas.h"
#include "platform/shapes/vector_shapes.h"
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
// bottom show a flip; turned, each keeps nearly all of itself.
TEST_F(StarterMaterialsTest, EveryStarterShapeShowsItsTurnAndItsFlip) {
  struct Case {
    const char* name;
    bool turnShows;   // a quarter turn looks different
    bool flipShows;   // a top-to-bottom mirror looks different
    bool turnsWhole;  // turned, at least 95 % of it is left
  };
  const Case cases[] = {
      {"circle", false, false, true}, {"square", false, false, true}, {"rounded rectangle", true, false, true},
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

// What a dab lets through, summed over its mask (a black mask pixel lets all of
// the dab through), and the middle of that weight measured from the dab's middle.
struct DabWeight {
  double sum = 0;
  double offCentre = 0;  // distance of the weighted middle from the dab's middle
};

DabWeight WeightOf(const Picture& dab) {
  const Picture* mask = dab.ExistingMask();
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < dab.Height(); ++y)
    for (int x = 0; x < dab.Width(); ++x) {
      const Color m = mask ? mask->Pixel(x, y) : Color(0, 0, 0);
      const double through = (255.0 - (m.red + m.green + m.blue) / 3.0) / 255.0;
      sum += through;
      sx += through * (x + 0.5);
      sy += through * (y + 0.5);
    }
  if (sum == 0) return {};
  return {sum, std::hypot(sx / sum - dab.Width() / 2.0, sy / sum - dab.Height() / 2.0)};
}

// The brush's road: the shape settings turn a copy of the shape, and the brush takes it.
std::shared_ptr<mBrush> BrushTurnedBy(const Variant& item, int degrees) {
  mShape shape(item);
  shape.ChangeRotation(degrees);
  auto brush = std::make_shared<mBrush>();
  brush->ChangeShape(shape.GetShape());
  return brush;
}

// Figures and rounded rectangles turned by the brush settings paint whole: their
// silhouette grows to hold them, by as much on each side, so the dab keeps its area
// and its middle. Unturned, the silhouette is the figure's box or the rounded
// rectangle's own size, as it always was.
TEST_F(StarterMaterialsTest, TurnedFiguresAndRoundedRectanglesPaintWhole) {
  mMaterialList shapes;
  shapes.OpenShapeLibraryFromBinary(GetFolderItem("Shapes")->Child("TesselShapes"));
  ASSERT_EQ(shapes.getnumber(), 8);
  auto longRound = std::make_shared<RoundRectShape>();
  longRound->Width = 120;
  longRound->Height = 40;
  longRound->CornerWidth = longRound->CornerHeight = 20;
  const std::pair<const char*, Variant> cases[] = {
      {"rounded rectangle", shapes.getnobject(2)}, {"star", shapes.getnobject(4)},  {"triangle", shapes.getnobject(5)},
      {"hexagon", shapes.getnobject(6)},           {"heart", shapes.getnobject(7)}, {"120 x 40 rounded", longRound},
  };
  for (const auto& [name, item] : cases) {
    SCOPED_TRACE(name);
    auto upright = BrushTurnedBy(item, 0);
    ASSERT_TRUE(upright->dab);
    // Unturned: the size and pixels of the old rule, drawn here by hand.
    mShape flat(item);
    auto shape = flat.GetShape().As<Object2D>();
    ASSERT_TRUE(shape);
    shape->Fill = 100;
    shape->Border = 0;
    shape->FillColor = Color(0, 0, 0);
    std::shared_ptr<Picture> expected;
    if (auto figure = std::dynamic_pointer_cast<FigureShape>(shape)) {
      const mRect r = Globals::GetPolygonRect(*figure);
      expected = DrawOnNewPicture(*shape, int(r.w), int(r.h), -r.x, -r.y);
    } else {
      auto round = std::dynamic_pointer_cast<RoundRectShape>(shape);
      ASSERT_TRUE(round);
      expected = DrawOnNewPicture(*shape, int(round->Width), int(round->Height), int(round->Width / 2),
                                  int(round->Height / 2));
    }
    ASSERT_TRUE(expected);
    EXPECT_TRUE(testing::SamePixels(*Globals::MakeAPictureFromShape(flat.GetShape()), *expected));
    EXPECT_EQ(upright->dab->Width(), expected->Width());
    EXPECT_EQ(upright->dab->Height(), expected->Height());

    const DabWeight whole = WeightOf(*upright->dab);
    ASSERT_GT(whole.sum, 1000);
    for (int degrees : {30, 45, 60}) {
      SCOPED_TRACE(degrees);
      auto turned = BrushTurnedBy(item, degrees);
      ASSERT_TRUE(turned->dab);
      const DabWeight weight = WeightOf(*turned->dab);
      EXPECT_NEAR(weight.sum, whole.sum, whole.sum * 0.02);
      // Grown by whole pixels on both sides: the middle stays where it was.
      EXPECT_EQ((turned->dab->Width() - upright->dab->Width()) % 2, 0);
      EXPECT_EQ((turned->dab->Height() - upright->dab->Height()) % 2, 0);
      EXPECT_NEAR(weight.offCentre, whole.offCentre, 1.0);
      EXPECT_EQ(Globals::SilhouetteSize(turned->GetShape()), (PixelSize{turned->dab->Width(), turned->dab->Height()}));
    }
  }
}

}  // namespace
}  // namespace tessel
