/*
 * Checks MirrorPicture for each MirrorSide: the result is twice as wide for Left and Right, or
 * twice as tall for Top and Bottom, and holds the source in one half and its mirror image in the
 * other. Each case maps every result pixel back to the source pixel it should copy, and the test
 * compares the two against the Ramp pattern. A second test has pixel memory fail at the doubled
 * size and expects a null result.
 */
#include "graphics/filters/picture_mirror.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/pictures/pixel_memory_failure.h"

namespace tessel {
namespace {

// Gives every pixel of the 8 x 6 source its own colour, so a pixel read from the wrong place
// shows: red follows x, green follows y, and (2, 1) is (70, 60, 175).
Color Ramp(int x, int y) {
  return Color(static_cast<std::uint8_t>(10 + 30 * x), static_cast<std::uint8_t>(20 + 40 * y),
               static_cast<std::uint8_t>(200 - 7 * x - 11 * y));
}

TEST(PictureMirror, EachSideHoldsTheSourceAndItsMirrorImage) {
  auto src = Picture::New(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) src->SetPixel(x, y, Ramp(x, y));

  using P = std::pair<int, int>;
  struct Case {
    std::string name;
    MirrorSide side;
    int width, height;
    // The source pixel each pixel of the result comes from.
    std::function<P(int x, int y)> from;
  };
  const Case cases[] = {
      {"Right", MirrorSide::Right, 16, 6,
       [](int x, int y) {
         // Right keeps the source in columns 0 to 7, then mirrors it, so column 8 repeats column 7
         // and column 15 repeats column 0.
         return P{x < 8 ? x : 15 - x, y};
       }},
      {"Left", MirrorSide::Left, 16, 6,
       [](int x, int y) {
         // Left puts the mirror image first: column 0 shows source column 7, and column 8 shows
         // column 0.
         return P{x < 8 ? 7 - x : x - 8, y};
       }},
      {"Top", MirrorSide::Top, 8, 12,
       [](int x, int y) {
         // Top mirrors above: row 0 shows source row 5, and rows 6 to 11 are the source.
         return P{x, y < 6 ? 5 - y : y - 6};
       }},
      {"Bottom", MirrorSide::Bottom, 8, 12,
       [](int x, int y) {
         // Bottom keeps the source on top, and row 11 shows source row 0.
         return P{x, y < 6 ? y : 11 - y};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = MirrorPicture(*src, c.side);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->Width(), c.width);
    ASSERT_EQ(got->Height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const auto [sx, sy] = c.from(x, y);
        ASSERT_EQ(got->Pixel(x, y), Ramp(sx, sy)) << x << "," << y;
      }
  }
  // The source keeps its size and its pixels.
  EXPECT_EQ(src->Width(), 8);
  EXPECT_EQ(src->Pixel(0, 0), Ramp(0, 0));
}

TEST(PictureMirror, EmptyWhenTheDoubledPictureCannotBeMade) {
  auto src = Picture::New(8, 6);
  // 16 x 6 or 8 x 12 pixels of 4 bytes.
  FailPixelMemory fail(16 * 6 * 4);
  // Both doublings need the same 384 bytes, so the one FailPixelMemory covers both calls.
  EXPECT_EQ(MirrorPicture(*src, MirrorSide::Right), nullptr);
  EXPECT_EQ(MirrorPicture(*src, MirrorSide::Bottom), nullptr);
}

}  // namespace
}  // namespace tessel
