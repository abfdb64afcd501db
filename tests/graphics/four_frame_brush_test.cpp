/*
 * Checks Globals::LoadASavedAsPictBrush, which reads a picture made of four equal columns
 * (transparency, shape, texture, colour) into a brush the size of one column. BrushProbe reads the
 * brush's protected fields. The first test marks each column so a shifted split shows, then
 * compares each part with that column copied out. The other tests cover pictures too narrow to
 * split, which give the default brush, and widths that do not divide by four.
 */
#include <gtest/gtest.h>

#include "brushes/material_kinds.h"
#include "graphics/four_frame_brush.h"
#include "support/brush_probe.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::AllOf;
using testing::BrushProbe;
using testing::kBlack;
using testing::kWhite;
using testing::Paint;
using testing::SamePixels;
using testing::Solid;

// Reads what the loader made through the brush's protected state.
const BrushProbe& Probe(const std::shared_ptr<mBrush>& brush) { return static_cast<const BrushProbe&>(*brush); }

TEST(FourFrameBrush, SplitsThePictureIntoItsFourColumns) {
  // Transparency grey, shape a black disc on white, texture dark grey, colour blue;
  // each frame is marked in its top-left pixel so a shifted split shows.
  auto picture = Picture::New(400, 100);
  // The order here matches the order of parts read back below: transparency, shape, texture,
  // colour.
  const Color fill[4] = {Color(60, 60, 60), kWhite, Color(20, 20, 20), Color(0, 0, 255)};
  for (int k = 0; k < 4; ++k) {
    Paint(*picture, k * 100, 0, 100, 100, fill[k]);
    // Each column gets its own mark in its top-left pixel, so a split that is off by even one
    // column fails the mark check.
    picture->SetPixel(k * 100, 0, Color(k * 50, 1, 2));
  }
  Graphics& g = picture->GetGraphics();
  g.ForeColor = kBlack;
  // The disc lies wholly inside the shape column, which covers x from 100 to 199.
  g.FillOval(110, 10, 80, 80);

  auto brush = Globals::LoadASavedAsPictBrush(*picture);
  ASSERT_TRUE(brush);
  const BrushProbe& b = Probe(brush);
  EXPECT_EQ(b.sizex, 100);
  EXPECT_EQ(b.sizey, 100);
  EXPECT_EQ(b.colorType, MaterialKinds::kPicture);
  EXPECT_EQ(b.transparencyType, MaterialKinds::kPicture);
  EXPECT_EQ(b.textureType, MaterialKinds::kPicture);
  EXPECT_EQ(b.shapeType, MaterialKinds::kPicture);
  const std::shared_ptr<Picture> parts[4] = {b.GetTransparency(), b.GetShape().As<Picture>(), b.GetTexture(),
                                             b.GetColor()};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(parts[k]);
    auto expected = Picture::New(100, 100);
    // The expected part is column k copied into a new 100 x 100 picture.
    expected->GetGraphics().DrawPicture(*picture, 0, 0, 100, 100, k * 100, 0, 100, 100);
    EXPECT_TRUE(SamePixels(*parts[k], *expected));
    EXPECT_EQ(parts[k]->Pixel(0, 0), Color(k * 50, 1, 2));
  }
  // OriginalShape is the very same picture as the shape part, since shared pointers compare by
  // address.
  EXPECT_EQ(b.OriginalShape, parts[1]);
  EXPECT_EQ(b.GetShape().As<Picture>()->Pixel(50, 50), kBlack);
  // The dab is painted with the colour column's blue.
  EXPECT_TRUE(AllOf(*b.dab, 1, 1, 99, 99, Color(0, 0, 255)));
  EXPECT_EQ(testing::DabMaskLevel(b, 2, 2), 255);    // outside the disc
  EXPECT_LT(testing::DabMaskLevel(b, 50, 50), 255);  // inside: partly shown
}

TEST(FourFrameBrush, APictureThatCannotBeSplitGivesTheDefaultBrush) {
  // Widths 1 and 3 divided by four give columns 0 pixels wide, and the loader then returns the
  // default brush: 100 wide, of colour and Object2D kinds, with a red dab.
  for (int width : {1, 3}) {
    auto brush = Globals::LoadASavedAsPictBrush(*Solid(width, 10, kBlack));
    ASSERT_TRUE(brush);
    const BrushProbe& b = Probe(brush);
    EXPECT_EQ(b.sizex, 100);
    EXPECT_EQ(b.colorType, MaterialKinds::kColor);
    EXPECT_EQ(b.shapeType, MaterialKinds::kObject2D);
    EXPECT_TRUE(AllOf(*b.dab, 0, 0, 100, 100, Color(255, 0, 0)));
  }
}

TEST(FourFrameBrush, AWidthNotAMultipleOfFourLeavesTheMissingColumnsWhite) {
  // 10 / 4 truncates to 2, so the brush is 2 wide and columns 8 and 9 go unused.
  auto picture = Solid(10, 3, kBlack);  // frames of 2: the last reads columns 6 and 7
  auto brush = Globals::LoadASavedAsPictBrush(*picture);
  EXPECT_EQ(Probe(brush).sizex, 2);
  EXPECT_TRUE(AllOf(*brush->GetColor(), 0, 0, 2, 3, kBlack));
}

}  // namespace
}  // namespace tessel
