#include "graphics/filters/picture_blur.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pictures/graphics.h"
#include "platform/pictures/pixel_memory_failure.h"

namespace tessel {
namespace {

// One blend of the platform's mask rule: 105/255 of the overlay over 150/255 of
// what is there, each part rounded.
int Blend(int over, int under) {
  return static_cast<int>(std::lround(over * 105 / 255.0) + std::lround(under * 150 / 255.0));
}

std::shared_ptr<Picture> Filled(Color c) {
  auto p = Picture::New(8, 6);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, 8, 6);
  return p;
}

TEST(PictureBlur, BlendsFourShiftedCopiesInTurn) {
  // A single white pixel on black at (3, 2).
  auto src = Filled(Color(0, 0, 0));
  src->SetPixel(3, 2, Color(255, 255, 255));

  // The same passes on one channel, each over what the passes before left.
  std::vector<std::vector<int>> v(6, std::vector<int>(8, 0));
  v[2][3] = 255;
  auto sourceAt = [](int x, int y) { return x == 3 && y == 2 ? 255 : 0; };
  for (auto [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const int sx = x - dx, sy = y - dy;
        if (sx < 0 || sx >= 8 || sy < 0 || sy >= 6) continue;
        v[y][x] = Blend(sourceAt(sx, sy), v[y][x]);
      }

  const auto got = BlurPicture(*src);
  ASSERT_NE(got, nullptr);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const auto g = static_cast<std::uint8_t>(v[y][x]);
      ASSERT_EQ(got->Pixel(x, y), Color(g, g, g)) << x << "," << y;
    }
  // Only the four direct neighbours get some of it, the one above the most.
  EXPECT_EQ(got->Pixel(2, 1), Color(0, 0, 0));
  EXPECT_GT(got->Pixel(3, 1).red, got->Pixel(2, 2).red);
  EXPECT_GT(got->Pixel(3, 1).red, got->Pixel(4, 2).red);
  EXPECT_GT(got->Pixel(3, 1).red, got->Pixel(3, 3).red);
  EXPECT_NEAR(got->Pixel(3, 2).red, 255 * std::pow(10.0 / 17, 4), 2.0);
  EXPECT_NEAR(got->Pixel(3, 1).red, 255 * 7.0 / 17, 1.0);
  EXPECT_TRUE(src->Pixel(3, 2) == Color(255, 255, 255)) << "the source is untouched";
  EXPECT_FALSE(src->HasMask());
}

TEST(PictureBlur, OneColourStaysEverywhereEdgesIncluded) {
  const Color c(37, 128, 201);
  const auto got = BlurPicture(*Filled(c));
  ASSERT_NE(got, nullptr);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(got->Pixel(x, y), c) << x << "," << y;
}

TEST(PictureBlur, EmptyWhenItsPicturesCannotBeMade) {
  auto src = Filled(Color(1, 2, 3));
  FailPixelMemory fail(8 * 6 * 4);
  EXPECT_EQ(BlurPicture(*src), nullptr);
}

}  // namespace
}  // namespace tessel
