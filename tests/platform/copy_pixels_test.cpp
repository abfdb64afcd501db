/*
 * Tests CopyPixels, which copies a width by height rectangle of the source to a position in the
 * target. It ignores masks, leaves out what falls outside either picture, and reads every pixel
 * before writing when both pictures are the same.
 */
#include "platform/pictures/copy_pixels.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

constexpr Color kRed(255, 0, 0), kWhite(255, 255, 255), kBlue(0, 0, 255);

TEST(CopyPixels, CopiesOneToOneIgnoringMasks) {
  auto source = Picture::New(8, 6);
  source->SetPixel(2, 3, kRed);
  source->Mask()->SetPixel(2, 3, kWhite);  // hidden when drawn, copied all the same
  auto target = Picture::New(8, 6);
  target->Mask();
  // Source 1,2 lands on 4,0, so source 2,3 lands on 5,1. Target 4,0 gets the source's white
  // default.
  CopyPixels(*source, 1, 2, 3, 3, *target, 4, 0);
  EXPECT_EQ(target->Pixel(5, 1), kRed);
  EXPECT_EQ(target->Pixel(4, 0), kWhite);
}

TEST(CopyPixels, LeavesOutWhatFallsOutsideEitherPicture) {
  auto source = Picture::New(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source->SetPixel(x, y, kBlue);
  auto target = Picture::New(8, 6);
  // Only source 0,0 fits, at 5+2, 4+1, in the 8 by 6 target.
  CopyPixels(*source, -2, -1, 6, 6, *target, 5, 4);  // source (0, 0) lands on (7, 5)
  EXPECT_EQ(target->Pixel(7, 5), kBlue);
  EXPECT_EQ(target->Pixel(6, 5), kWhite);
  EXPECT_EQ(target->Pixel(7, 4), kWhite);
  CopyPixels(*source, INT_MIN, INT_MIN, INT_MAX, INT_MAX, *target, 0, 0);  // no overflow
  // A zero width copies nothing.
  CopyPixels(*source, 0, 0, 0, 4, *target, 0, 0);
  EXPECT_EQ(target->Pixel(0, 0), kWhite);
}

TEST(CopyPixels, WithinOnePictureReadsBeforeWriting) {
  auto p = Picture::New(8, 1);
  p->SetPixel(0, 0, kRed);
  p->SetPixel(1, 0, kBlue);
  // Copying right by one in place must not overwrite blue at x 1 before it is read for x 2.
  CopyPixels(*p, 0, 0, 4, 1, *p, 1, 0);
  EXPECT_EQ(p->Pixel(1, 0), kRed);
  EXPECT_EQ(p->Pixel(2, 0), kBlue);
}

}  // namespace
}  // namespace tessel
