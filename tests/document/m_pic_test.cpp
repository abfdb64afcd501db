/*
 * Checks the Globals factories and mPic's drawing helpers by the pixels they leave behind. Solid,
 * Paint and AllOf build and inspect single-colour areas. Each test draws into a fresh mPic or a
 * white target and checks which pixels changed. The ScalePic cases are parameterised by the
 * rectangle a red source should occupy in the thumbnail.
 */
#include "document/m_pic.h"

#include <gtest/gtest.h>

#include <string>

#include "document/globals_factories.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

TEST(GlobalsFactories, KeepTheValuesAsGiven) {
  // A negative width is kept as given, not normalised.
  EXPECT_EQ(Globals::MakeRect(5, 7, -3, 0), (mRect{5, 7, -3, 0}));
  EXPECT_EQ(Globals::NewPoint(-4, 9), (mPoint{-4, 9}));
  auto pic = Globals::newmPic(8, 6);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), 8);
  EXPECT_EQ(pic->Height(), 6);
  EXPECT_TRUE(AllOf(*pic, 0, 0, 8, 6, kWhite));
  // A zero side, or a 100000 x 100000 request, gives no picture.
  EXPECT_FALSE(Globals::newmPic(0, 6));
  EXPECT_FALSE(Globals::newmPic(100000, 100000));
}

// Where scalepic puts a solid red picture of each size: the drawn rectangle is red,
// everything else of the thumbnail white.
struct ScaleCase {
  int picW, picH, thumbW, thumbH;
  int x, y, w, h;
};

class ScalePic : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScalePic, FitsThePictureAsDescribed) {
  const ScaleCase c = GetParam();
  auto thumb = mPic::New(c.thumbW, c.thumbH);
  thumb->colorize(kBlue);  // scalepic clears first
  thumb->scalepic(*Solid(c.picW, c.picH, kRed));
  for (int y = 0; y < c.thumbH; ++y)
    for (int x = 0; x < c.thumbW; ++x) {
      const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
      ASSERT_EQ(thumb->Pixel(x, y), inside ? kRed : kWhite) << x << ", " << y;
    }
}

// A wider source takes the full thumbnail width, with its height set by the aspect and centred
// vertically. So 200 x 100 into 120 x 40 becomes 120 x 60 at y = (40 - 60) / 2 = -10, overflowing
// both edges. A taller source takes the full height: 100 x 200 into 100 x 100 is 50 wide at x =
// 25. The square sources fill the whole thumbnail, even one that is 120 x 60.
INSTANTIATE_TEST_SUITE_P(Cases, ScalePic,
                         ::testing::Values(ScaleCase{200, 100, 100, 100, 0, 25, 100, 50},
                                           ScaleCase{100, 200, 100, 100, 25, 0, 50, 100},
                                           ScaleCase{300, 300, 100, 100, 0, 0, 100, 100},
                                           ScaleCase{50, 50, 120, 60, 0, 0, 120, 60},
                                           ScaleCase{200, 100, 120, 40, 0, -10, 120, 60}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                           // Names each case by its source and thumbnail sizes, such as
                           // 200x100_into_120x40, using only characters gtest accepts in test
                           // names.
                           const ScaleCase& c = info.param;
                           return std::to_string(c.picW) + "x" + std::to_string(c.picH) + "_into_" +
                                  std::to_string(c.thumbW) + "x" + std::to_string(c.thumbH);
                         });

TEST(ScalePicContent, KeepsTheOrderOfThePicture) {
  // Left half red, right half green: the thumbnail shows the same halves.
  auto p = Solid(200, 100, kRed);
  Paint(*p, 100, 0, 100, 100, kGreen);
  auto thumb = mPic::New(100, 100);
  thumb->scalepic(*p);
  // 200 x 100 scales to 100 x 50 at y = 25, with the halves meeting at x = 50. Columns 48 to 51
  // are left out, where scaling may blend the two colours.
  EXPECT_TRUE(AllOf(*thumb, 0, 25, 48, 50, kRed));
  EXPECT_TRUE(AllOf(*thumb, 52, 25, 48, 50, kGreen));
}

TEST(MPic, PaintmeCentresAndPastemeAnchorsTheCorner) {
  auto pic = mPic::New(10, 20);
  pic->colorize(kRed);
  auto target = Picture::New(100, 100);
  // The 10 x 20 picture centred on (50, 50) covers x 45 to 54 and y 40 to 59; the four pixel
  // checks sit just outside its edges.
  pic->paintme(target->GetGraphics(), 50, 50);
  EXPECT_TRUE(AllOf(*target, 45, 40, 10, 20, kRed));
  EXPECT_EQ(target->Pixel(44, 40), kWhite);
  EXPECT_EQ(target->Pixel(45, 39), kWhite);
  EXPECT_EQ(target->Pixel(55, 59), kWhite);
  EXPECT_EQ(target->Pixel(54, 60), kWhite);

  auto other = Picture::New(30, 30);
  // pasteme puts the top-left corner at (3, 4), with no centring.
  pic->pasteme(other->GetGraphics(), 3, 4);
  EXPECT_TRUE(AllOf(*other, 3, 4, 10, 20, kRed));
  EXPECT_EQ(other->Pixel(2, 4), kWhite);
  EXPECT_EQ(other->Pixel(13, 4), kWhite);
}

TEST(MPic, ColorizeWithTransparencyBlendsByTheMaskLevel) {
  auto pic = mPic::New(8, 6);
  pic->colorize(kBlue);
  // Level 255 leaves the blue and adds no mask; level 0 replaces it with red.
  pic->colorizewithtransparency(kRed, 255);
  EXPECT_TRUE(AllOf(*pic, 0, 0, 8, 6, kBlue));
  EXPECT_FALSE(pic->HasMask());
  pic->colorizewithtransparency(kRed, 0);
  EXPECT_TRUE(AllOf(*pic, 0, 0, 8, 6, kRed));

  auto half = mPic::New(8, 6);
  half->colorize(kBlack);
  half->colorizewithtransparency(kWhite, 128);
  const Color mid = half->Pixel(3, 3);
  // Level 128 blends to about halfway between black and white, equally in all three channels.
  EXPECT_NEAR(mid.red, 127, 2);
  EXPECT_EQ(mid.red, mid.green);
  EXPECT_EQ(mid.red, mid.blue);
}

TEST(MPic, PenStateStaysBetweenCalls) {
  auto pic = mPic::New(8, 6);
  pic->colorize(kGreen);
  EXPECT_EQ(pic->GetGraphics().ForeColor, kGreen);
  pic->setpensize(3);
  pic->setrenderer(true);
  EXPECT_EQ(pic->GetGraphics().PenWidth, 3);
  EXPECT_EQ(pic->GetGraphics().PenHeight, 3);
  EXPECT_TRUE(pic->GetGraphics().UseOldRenderer);
  // clear whitens the pixels but keeps the fore colour that colorize set.
  pic->clear();
  EXPECT_TRUE(AllOf(*pic, 0, 0, 8, 6, kWhite));
  EXPECT_EQ(pic->GetGraphics().ForeColor, kGreen);
}

TEST(MPic, PastefrompicCopiesItsOwnSizeFromThePoint) {
  auto source = Solid(20, 20, kWhite);
  Paint(*source, 5, 6, 3, 2, kRed);
  auto pic = mPic::New(4, 3);
  // A 4 x 3 area is read starting at (5, 6), so the 3 x 2 red block lands at the top-left and the
  // rest stays white.
  pic->pastefrompic(*source, 5, 6);
  EXPECT_TRUE(AllOf(*pic, 0, 0, 3, 2, kRed));
  EXPECT_EQ(pic->Pixel(3, 0), kWhite);
  EXPECT_EQ(pic->Pixel(0, 2), kWhite);
}

TEST(MPic, FitpicStretchesWithoutClearing) {
  auto pic = mPic::New(12, 6);
  // A 3 x 3 source stretched to 12 x 6 covers every pixel.
  pic->fitpic(*Solid(3, 3, kRed));
  EXPECT_TRUE(AllOf(*pic, 0, 0, 12, 6, kRed));
}

}  // namespace
}  // namespace tessel
