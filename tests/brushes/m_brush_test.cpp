/*
 * Tests of mBrush, mostly through BrushProbe, whose materials, kinds and sizes the tests read
 * after each change. Each test builds a brush, changes one material (colour, transparency, texture
 * or shape), its size or its place, and then checks the new dab: its pixels come from the colour,
 * and its mask from the shape, transparency and texture together. DabMaskLevel reads the dab's
 * mask, where 0 means the paint shows fully and 255 means it is clear. Other tests cover refused
 * materials, memory failure, putting a brush back, copying and Make.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "brushes/m_brush.h"
#include "brushes/m_gradient.h"
#include "brushes/m_polygon.h"
#include "brushes/material_kinds.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "support/brush_probe.h"
#include "support/picture_checks.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::AllOf;
using testing::BrushProbe;
using testing::DabMaskLevel;
using testing::kBlack;
using testing::kBlue;
using testing::kRed;
using testing::kWhite;
using testing::SamePixels;
using testing::Solid;
using testing::Stripes;
using testing::TempFolder;

// A brush whose shape is a solid black 8 x 6 picture, so the dab's mask shows the
// texture and transparency alone.
std::shared_ptr<BrushProbe> SquareBrush() {
  // ChangeShape takes the brush size from the shape, so this brush is 8 x 6. A solid black shape
  // covers every pixel, so only transparency and texture can clear any part of the mask.
  auto brush = std::make_shared<BrushProbe>();
  brush->ChangeShape(Solid(8, 6, kBlack));
  return brush;
}

TEST(Brush, DefaultIsAnOpaqueRedDiscClearAtTheCorners) {
  BrushProbe brush;
  ASSERT_TRUE(brush.dab);
  EXPECT_EQ(brush.dab->Width(), 100);
  EXPECT_EQ(brush.dab->Height(), 100);
  EXPECT_EQ(brush.sizex, 100);
  EXPECT_EQ(brush.sizey, 100);
  EXPECT_EQ(brush.colorType, MaterialKinds::kColor);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
  EXPECT_EQ(brush.transparencyType, MaterialKinds::kColor);
  EXPECT_EQ(brush.textureType, MaterialKinds::kColor);
  EXPECT_TRUE(brush.GetShape().Is<OvalShape>());
  // The disc fills the 100 x 100 square. (50, 50) is its centre, and (20, 50) is 30 pixels from
  // the centre, inside the radius of 50, so both show. Each corner is about 71 pixels from the
  // centre, so all four are clear.
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kRed));
  EXPECT_EQ(DabMaskLevel(brush, 50, 50), 0);
  EXPECT_EQ(DabMaskLevel(brush, 20, 50), 0);
  for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}}) EXPECT_EQ(DabMaskLevel(brush, x, y), 255);
  // The generated materials carry no mask of the glue's.
  EXPECT_FALSE(brush.GetColor()->HasMask());
  EXPECT_FALSE(brush.GetTexture()->HasMask());
  EXPECT_FALSE(brush.GetTransparency()->HasMask());
}

// The same material goes to three separate brushes, so one expected kind can be checked for
// colour, transparency and texture alike. Note that an integer counts as a flat colour, not as a
// kind of its own.
TEST(Brush, ClassifiesColourMaterials) {
  TempFolder dir;
  auto file = std::make_shared<FolderItem>(dir / "blue.png");
  ASSERT_TRUE(file->SaveAsPicture(*Solid(4, 3, kBlue)));
  auto picture = Solid(5, 7, kBlue);
  auto gradient = std::make_shared<mGradient>();
  gradient->SetProperties(kBlack, kWhite, 0, "h", 50, 50);

  struct Case {
    const char* what;
    Variant material;
    const char* kind;
  } cases[] = {
      {"colour", Variant(Color(0, 0, 255)), MaterialKinds::kColor},
      {"integer", Variant(std::int32_t(0x0000FF)), MaterialKinds::kColor},
      {"gradient", Variant(gradient), MaterialKinds::kGradient},
      {"picture", Variant(picture), MaterialKinds::kPicture},
      {"file", Variant(file), MaterialKinds::kFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrushProbe colour, transparency, texture;
    colour.ChangeColor(c.material);
    transparency.ChangeTransparency(c.material);
    texture.ChangeTexture(c.material);
    EXPECT_EQ(colour.colorType, c.kind);
    EXPECT_EQ(transparency.transparencyType, c.kind);
    // A texture has no gradient kind: a gradient is taken as a colour (black).
    EXPECT_EQ(texture.textureType, std::string(c.kind) == MaterialKinds::kGradient ? MaterialKinds::kColor : c.kind);
    // Only a file colour is remembered as the brush's file.
    EXPECT_EQ(colour.colorFile, std::string(c.kind) == MaterialKinds::kFile ? file : nullptr);
    EXPECT_EQ(transparency.colorFile, nullptr);
    EXPECT_EQ(texture.colorFile, nullptr);
  }
}

TEST(Brush, FlatColourIsAPictureOfTheBrushSizeAndAPictureColourIsKeptAsGiven) {
  BrushProbe brush;
  brush.ChangeColor(Variant(std::int32_t(0x00FF00)));
  ASSERT_EQ(brush.GetColor()->Width(), 100);
  EXPECT_TRUE(AllOf(*brush.GetColor(), 0, 0, 100, 100, Color(0, 255, 0)));
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, Color(0, 255, 0)));

  auto picture = Solid(3, 2, kBlue);
  brush.ChangeColor(picture);
  // A picture colour is kept as the very object given (pointer equal), not copied or resized to
  // the brush.
  EXPECT_EQ(brush.GetColor(), picture);
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kBlue));  // stretched over the whole dab
}

// The 2 x 1 picture stretched to 80 columns gives each source pixel 40 columns. Only columns 0 to
// 14 and 65 to 79 are checked, which keeps a margin around the seam at column 40 where scaling may
// blend.
TEST(Brush, SmallColourPictureIsStretched) {
  auto brush = SquareBrush();
  auto halves = Solid(2, 1, kRed);
  halves->SetPixel(1, 0, kBlue);
  brush->ChangeSize(80, 6);
  brush->ChangeColor(halves);
  EXPECT_TRUE(AllOf(*brush->dab, 0, 0, 15, 6, kRed));
  EXPECT_TRUE(AllOf(*brush->dab, 65, 0, 15, 6, kBlue));
}

TEST(Brush, MaskIsTheProductOfShapeTransparencyAndTexture) {
  auto brush = SquareBrush();
  EXPECT_TRUE(AllOf(*brush->dab->Mask(), 0, 0, 8, 6, kBlack));
  const Color halfGrey(128, 128, 128);
  brush->ChangeTransparency(halfGrey);
  // A grey of 128 lets through (255 - 128) / 255, about 0.5, so the mask level is near 127. The
  // tolerance of 2 allows for rounding.
  EXPECT_NEAR(DabMaskLevel(*brush, 4, 3), 127, 2);  // about 50 % opacity
  brush->ChangeTexture(Solid(3, 3, halfGrey));
  // The transparency and a half-grey texture multiply to about 0.25 let through, which is a level
  // near 255 * 0.75 = 191.
  EXPECT_NEAR(DabMaskLevel(*brush, 4, 3), 191, 3);  // about 25 % opacity
  brush->ChangeTransparency(Color(255, 255, 255));
  EXPECT_TRUE(AllOf(*brush->dab->Mask(), 0, 0, 8, 6, kWhite));
}

TEST(Brush, SmallTextureIsTiledFromTheTopLeftAndALargeOneIsCut) {
  auto brush = SquareBrush();
  brush->ChangeTexture(Stripes(3, 2, 3, 1));  // one black column in three
  // The 3-column stripe repeats from x = 0, so columns 0, 3 and 6 show and the rest are clear.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(DabMaskLevel(*brush, x, 4), x % 3 == 0 ? 0 : 255) << "column " << x;

  brush->ChangeTexture(Stripes(20, 20, 20, 4));  // four black columns, then white
  // A 20 x 20 texture is larger than the 8 x 6 dab, so it is cut, not shrunk. Its four black
  // columns stay four dab columns (0 to 3); shrinking would have left under two.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(DabMaskLevel(*brush, x, 2), x < 4 ? 0 : 255) << "column " << x;
}

TEST(Brush, ChangeSizeSetsOnlyPositiveSidesAndStretchesTheShape) {
  BrushProbe brush;
  brush.ChangeTexture(Stripes(3, 2, 3, 1));
  // A width of 0 is not positive, so sizex stays 100 while sizey becomes 80.
  brush.ChangeSize(0, 80);
  EXPECT_EQ(brush.sizex, 100);
  EXPECT_EQ(brush.sizey, 80);
  EXPECT_EQ(brush.dab->Width(), 100);
  EXPECT_EQ(brush.dab->Height(), 80);
  // The disc became an ellipse: clear at the corners, shown at the centre, and the
  // texture still repeats at its own size.
  EXPECT_EQ(DabMaskLevel(brush, 0, 0), 255);
  // Both points lie at the ellipse's middle height. Column 51 is a black texture column (51 % 3 ==
  // 0) and 52 is not, so the difference between them comes from the 3-pixel texture, not from the
  // shape's edge.
  EXPECT_EQ(DabMaskLevel(brush, 51, 40), 0);
  EXPECT_EQ(DabMaskLevel(brush, 52, 40), 255);
  EXPECT_EQ(brush.GetShape().As<OvalShape>()->Width, 100);  // the shape value itself is not resized

  brush.ChangeShape(Variant());  // no new shape: the size stays
  EXPECT_EQ(brush.sizey, 80);
  // Giving the disc again through OriginalShape brings back its own height of 100, replacing the
  // 80 set by ChangeSize.
  brush.ChangeShape(brush.OriginalShape);  // a new shape brings its own size
  EXPECT_EQ(brush.sizey, 100);
}

TEST(Brush, ShapeOfNoListedKindKeepsTheShapeButGluesAgain) {
  BrushProbe brush;
  const auto shape = brush.GetShape();
  const auto dab = brush.dab;
  // An empty variant, a colour and an integer are each not a shape. The shape, its kind and the
  // size stay, yet the dab below is a new object with the same mask pixels.
  for (const Variant& v : {Variant(), Variant(kBlue), Variant(std::int32_t(7))}) {
    brush.ChangeShape(v);
    EXPECT_EQ(brush.GetShape(), shape);
    EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
    EXPECT_EQ(brush.sizex, 100);
  }
  EXPECT_NE(brush.dab, dab);
  EXPECT_TRUE(SamePixels(*brush.dab->Mask(), *dab->Mask()));
}

TEST(Brush, RotateShapeTurnsACopyOfTheShape) {
  BrushProbe brush;
  auto rect = std::make_shared<RectShape>();
  rect->Width = 60;
  rect->Height = 2;
  brush.ChangeShape(rect);
  // The 60 x 2 bar lies across row 30 of a 60-wide dab, so (5, 30) is on it and (30, 5) is clear.
  EXPECT_EQ(brush.sizex, 60);  // the diagonal's square, the bar across its middle
  EXPECT_LT(DabMaskLevel(brush, 5, 30), 128);
  EXPECT_EQ(DabMaskLevel(brush, 30, 5), 255);
  brush.RotateShape(90);
  auto turned = brush.GetShape().As<RectShape>();
  ASSERT_TRUE(turned);
  EXPECT_NE(turned, rect);
  EXPECT_DOUBLE_EQ(rect->Rotation, 0);
  // The turned copy's Rotation is the 90 degrees divided by 57.3, while the original rect keeps 0,
  // which shows that a copy was turned.
  EXPECT_DOUBLE_EQ(turned->Rotation, 90 / 57.3);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
  EXPECT_EQ(brush.sizex, 60);
  // After the quarter turn the bar stands in column 30, so the two probe points swap.
  EXPECT_LT(DabMaskLevel(brush, 30, 5), 128);  // standing
  EXPECT_EQ(DabMaskLevel(brush, 5, 30), 255);
}

TEST(Brush, SetxyMovesWithoutGluing) {
  mBrush brush;
  const auto dab = brush.dab;
  // Negative coordinates are accepted as they are, and moving does not glue a new dab.
  brush.Setxy(-3, 5);
  EXPECT_EQ(brush.x, -3);
  EXPECT_EQ(brush.y, 5);
  EXPECT_EQ(brush.dab, dab);
}

TEST(Brush, EveryGlueMakesANewDabAndKeepsTheOldOneAsItWas) {
  mBrush brush;
  const auto old = brush.dab;
  brush.ChangeColor(kBlue);
  EXPECT_NE(brush.dab, old);
  // Each glue makes a new dab object, so anyone still holding the old pointer sees its red pixels
  // unchanged.
  EXPECT_TRUE(AllOf(*old, 0, 0, 100, 100, kRed));
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kBlue));
  EXPECT_TRUE(SamePixels(*brush.dab->Mask(), *old->Mask()));
}

TEST(Brush, MaterialsThatCannotBeHadAreRefused) {
  TempFolder dir;
  dir.WriteFile("notes.txt", "not a picture");
  auto text = std::make_shared<FolderItem>(dir / "notes.txt");
  BrushProbe brush;
  EXPECT_TRUE(brush.ChangeColor(kBlue));
  const auto dab = brush.dab;
  // A text file cannot be opened as a picture, so each change reports false and the material kinds
  // stay as they were.
  EXPECT_FALSE(brush.ChangeColor(text));
  EXPECT_FALSE(brush.ChangeTexture(text));
  EXPECT_FALSE(brush.ChangeTransparency(text));
  brush.ChangeShape(text);
  EXPECT_EQ(brush.colorType, MaterialKinds::kColor);
  EXPECT_EQ(brush.colorFile, nullptr);
  EXPECT_EQ(brush.textureType, MaterialKinds::kColor);
  EXPECT_EQ(brush.transparencyType, MaterialKinds::kColor);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
  EXPECT_NE(brush.dab, dab);  // glued all the same
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kBlue));

  // Three points on one line have no height, so there is nothing to draw. The shape kind and size
  // stay.
  auto flat = std::make_shared<mPolygon>();  // all points on one line: no silhouette
  flat->AddPoint(0, 0);
  flat->AddPoint(10, 0);
  flat->AddPoint(20, 0);
  flat->SetValues();
  brush.ChangeShape(flat);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
  EXPECT_EQ(brush.sizex, 100);

  // A size too large to allocate is refused whole.
  brush.ChangeSize(30000, 30000);
  // Neither side is taken: the width stays 100 as well as the height.
  EXPECT_EQ(brush.sizex, 100);
  EXPECT_EQ(brush.sizey, 100);
  EXPECT_EQ(brush.dab->Width(), 100);
}

// A material whose glue cannot be had for want of memory is refused, and so told:
// the brush keeps its materials and its dab.
TEST(Brush, AMaterialThatCannotBeGluedIsRefused) {
  const Variant materials[] = {Variant(kBlue), Variant(Solid(7, 5, kBlue))};
  struct Change {
    const char* name;
    // A pointer to a member function, so one loop drives the three changes, which share the
    // signature bool(const Variant&).
    bool (mBrush::*change)(const Variant&);
  };
  const Change changes[] = {{"colour", &mBrush::ChangeColor},
                            {"texture", &mBrush::ChangeTexture},
                            {"transparency", &mBrush::ChangeTransparency}};
  for (const Change& c : changes) {
    for (const Variant& material : materials) {
      SCOPED_TRACE(c.name);
      BrushProbe brush;
      const auto dab = brush.dab;
      // These pointers are held so the pixels can be compared after the failed change.
      const auto colour = brush.GetColor(), texture = brush.GetTexture(), transparency = brush.GetTransparency();
      {
        // The failure lasts only to the closing brace, so the retry after it runs with memory to
        // be had. The size given is a 100 x 100 picture of 4-byte pixels, the brush's dab size.
        FailPixelMemory fail(100 * 100 * 4);
        EXPECT_FALSE((brush.*c.change)(material));
      }
      EXPECT_EQ(brush.dab, dab);
      EXPECT_TRUE(SamePixels(*brush.GetColor(), *colour));
      EXPECT_TRUE(SamePixels(*brush.GetTexture(), *texture));
      EXPECT_TRUE(SamePixels(*brush.GetTransparency(), *transparency));
      EXPECT_TRUE((brush.*c.change)(material)) << "taken once its memory can be had";
      EXPECT_NE(brush.dab, dab);
    }
  }
}

// Put back as it was before a change, a brush has its materials, shape and dab of
// then, and glues from them as it did.
TEST(Brush, PutBackAsItWasBeforeChanges) {
  BrushProbe brush;
  brush.ChangeTexture(Stripes(6, 6, 3, 1));
  const auto dab = brush.dab;
  // PutBackAsNow returns a callable that restores the brush as it is at this point, with the
  // striped texture already set.
  const auto putBack = brush.PutBackAsNow();
  brush.ChangeColor(Solid(4, 4, kBlue));
  brush.ChangeTransparency(Color(128, 128, 128));
  brush.ChangeShape(Solid(30, 20, kBlack));
  putBack();
  EXPECT_EQ(brush.dab, dab);
  EXPECT_EQ(brush.colorType, MaterialKinds::kColor);
  // Red colour and black transparency are the defaults from before the three changes; a black
  // transparency lets everything through.
  EXPECT_EQ(brush.FlatColor, kRed);
  EXPECT_EQ(brush.transparencyType, MaterialKinds::kColor);
  EXPECT_EQ(brush.FlatTransparency, kBlack);
  EXPECT_EQ(brush.textureType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.sizex, 100);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kObject2D);
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kRed));
  // The next glue is made from what was put back.
  brush.ChangeColor(kBlue);
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 100, 100, kBlue));
  // The restored shape, transparency and texture make the same mask as before, so only the colour
  // differs.
  EXPECT_TRUE(SamePixels(*brush.dab->Mask(), *dab->Mask()));
}

TEST(Brush, CopySharesNoObjectWithItsSource) {
  auto polygon = std::make_shared<mPolygon>();
  for (auto [px, py] : {std::pair{5, 5}, {15, 5}, {15, 25}}) polygon->AddPoint(px, py);
  polygon->SetValues();
  BrushProbe source;
  source.ChangeShape(polygon);
  source.ChangeColor(Solid(4, 4, kBlue));
  source.ChangeTexture(Stripes(3, 2, 3, 1));
  source.Setxy(7, -2);
  source.name = "source";
  source.colorFile = std::make_shared<FolderItem>("/tmp/some.png");

  BrushProbe copy;
  // CopyBrush gives the copy its own objects with the same pixels. It does not carry over name or
  // colorFile, which come out empty and null.
  copy.CopyBrush(source);
  EXPECT_NE(copy.GetColor(), source.GetColor());
  EXPECT_NE(copy.GetTexture(), source.GetTexture());
  EXPECT_NE(copy.GetTransparency(), source.GetTransparency());
  EXPECT_NE(copy.GetShape(), source.GetShape());
  EXPECT_NE(copy.dab, source.dab);
  EXPECT_TRUE(SamePixels(*copy.GetColor(), *source.GetColor()));
  EXPECT_TRUE(SamePixels(*copy.GetTexture(), *source.GetTexture()));
  EXPECT_EQ(copy.colorType, MaterialKinds::kPicture);
  EXPECT_EQ(copy.transparencyType, MaterialKinds::kPicture);
  EXPECT_EQ(copy.textureType, MaterialKinds::kPicture);
  EXPECT_EQ(copy.shapeType, MaterialKinds::kPolygon);
  // The triangle's points span x 5 to 15 and y 5 to 25, which makes the brush 10 x 20.
  EXPECT_EQ(copy.sizex, 10);
  EXPECT_EQ(copy.sizey, 20);
  EXPECT_EQ(copy.x, 7);
  EXPECT_EQ(copy.y, -2);
  EXPECT_EQ(copy.name, "");
  EXPECT_EQ(copy.colorFile, nullptr);
  EXPECT_TRUE(SamePixels(*copy.dab, *source.dab));
  EXPECT_TRUE(SamePixels(*copy.dab->Mask(), *source.dab->Mask()));

  // Resizing the source's polygon leaves the copy's polygon at width 10, so the copy holds a
  // polygon of its own.
  polygon->Resize(2, 2);  // the source's polygon changes; the copy's does not
  EXPECT_EQ(copy.GetShape().As<mPolygon>()->width, 10);
}

TEST(Brush, CopyOfAPictureShapeTakesTheSilhouette) {
  auto triangle = Solid(8, 6, kWhite);
  testing::Paint(*triangle, 0, 0, 4, 6, kBlack);
  BrushProbe source;
  source.ChangeShape(triangle);
  BrushProbe copy;
  copy.CopyBrush(source);
  EXPECT_EQ(copy.shapeType, MaterialKinds::kPicture);
  ASSERT_TRUE(copy.GetShape().Is<Picture>());
  EXPECT_NE(copy.GetShape(), source.GetShape());
  EXPECT_EQ(copy.sizex, 8);
  EXPECT_EQ(copy.sizey, 6);
  EXPECT_TRUE(SamePixels(*copy.dab->Mask(), *source.dab->Mask()));
  // The shape's left half (columns 0 to 3) is black, so (1, 1) shows and (6, 1), in the white
  // half, is clear.
  EXPECT_EQ(DabMaskLevel(copy, 1, 1), 0);
  EXPECT_EQ(DabMaskLevel(copy, 6, 1), 255);
}

TEST(Brush, MakeTakesThreePicturesAndAShape) {
  BrushProbe brush;
  auto colour = Solid(2, 2, kBlue), transparency = Solid(2, 2, kBlack), texture = Solid(2, 2, kBlack);
  brush.Make(Solid(8, 6, kBlack), colour, transparency, texture);
  // Make keeps the three pictures as the objects given, not copies, and takes its size from the 8
  // x 6 shape.
  EXPECT_EQ(brush.GetColor(), colour);
  EXPECT_EQ(brush.GetTransparency(), transparency);
  EXPECT_EQ(brush.GetTexture(), texture);
  EXPECT_EQ(brush.colorType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.transparencyType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.textureType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.sizex, 8);
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 8, 6, kBlue));
  EXPECT_TRUE(AllOf(*brush.dab->Mask(), 0, 0, 8, 6, kBlack));

  // Missing pictures and a missing shape keep what the brush had.
  brush.Make(Variant(), nullptr, nullptr, nullptr);
  EXPECT_EQ(brush.GetColor(), colour);
  EXPECT_EQ(brush.shapeType, MaterialKinds::kPicture);
  EXPECT_EQ(brush.sizex, 8);
  EXPECT_TRUE(AllOf(*brush.dab, 0, 0, 8, 6, kBlue));
}

TEST(Brush, GradientColourIsPaintedAndAWhiteInsetColourChangesInPlace) {
  mBrush brush;
  auto gradient = std::make_shared<mGradient>();
  gradient->SetProperties(kWhite, kBlack, 0, "i", 50, 50);
  brush.ChangeColor(gradient);
  // The gradient object given is itself changed, its first colour going from 255 to 254 grey.
  EXPECT_EQ(gradient->color1, Color(254, 254, 254));
  // The centre and the edge differ, so the gradient was painted across the dab rather than taken
  // as one flat colour.
  EXPECT_NE(brush.dab->Pixel(50, 50), brush.dab->Pixel(10, 50));
}

TEST(Brush, RedrawnMaterialsShowAtTheNextGlue) {
  // A holder that draws into a material the brush keeps sees that at the next glue.
  auto brush = SquareBrush();
  auto texture = Solid(8, 6, kBlack);
  // The texture is kept by pointer, so painting into it afterwards changes what the next glue
  // reads.
  brush->ChangeTexture(texture);
  EXPECT_EQ(DabMaskLevel(*brush, 2, 2), 0);
  testing::Paint(*texture, 0, 0, 8, 6, kWhite);
  // Changing only the colour glues again, and the mask at (2, 2) goes from 0 to 255 because the
  // texture is now white.
  brush->ChangeColor(kBlue);
  EXPECT_EQ(DabMaskLevel(*brush, 2, 2), 255);
}

}  // namespace
}  // namespace tessel
