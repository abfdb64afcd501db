/*
 * Checks that pictures start white without a mask, refuse sizes outside their limits, make a white
 * mask on first use and keep it, and count writes in a generation number.
 */
#include <gtest/gtest.h>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

TEST(Picture, NewIsWhiteAndHasNoMask) {
  auto p = Picture::New(8, 6);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Width(), 8);
  EXPECT_EQ(p->Height(), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(p->Pixel(x, y), Color(255, 255, 255));
  EXPECT_FALSE(p->HasMask());
}

TEST(Picture, SizesOutsideTheLimitGiveNoPicture) {
  struct Case {
    int w, h;
  } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {32769, 1}, {1, 32769}, {32768, 16385}};
  // Each side must be from 1 to 32768, and the two sides together are limited too: 32768 by 16385
  // fails while 16384 by 16384 passes.
  for (auto c : cases) EXPECT_FALSE(Picture::New(c.w, c.h)) << c.w << " x " << c.h;
  EXPECT_TRUE(Picture::New(32768, 1));
  EXPECT_TRUE(Picture::SizeAllowed(16384, 16384));
}

TEST(Picture, MaskIsMadeWhiteOnFirstUseAndKept) {
  auto p = Picture::New(8, 6);
  auto mask = p->Mask();
  ASSERT_TRUE(mask);
  EXPECT_TRUE(p->HasMask());
  EXPECT_EQ(mask->Width(), 8);
  EXPECT_EQ(mask->Height(), 6);
  EXPECT_EQ(mask->Pixel(3, 3), Color(255, 255, 255));
  EXPECT_EQ(p->Mask(), mask);
}

TEST(Picture, WritesAdvanceTheGenerationAndOutsideAccessIsHarmless) {
  auto p = Picture::New(2, 2);
  const auto before = p->Generation();
  p->SetPixel(1, 1, Color(1, 2, 3));
  EXPECT_GT(p->Generation(), before);
  EXPECT_EQ(p->Pixel(1, 1), Color(1, 2, 3));
  // Writes outside the picture are dropped and reads outside it give white.
  p->SetPixel(5, 5, Color(0, 0, 0));
  EXPECT_EQ(p->Pixel(-1, 0), Color(255, 255, 255));
}

}  // namespace
}  // namespace tessel
