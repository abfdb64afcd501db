/*
 * Tests the filters in Filters by the pixels they give. There is a table of small worked cases,
 * and quarter turns on sizes that test the tiling. Long rows are checked at every pixel against
 * the rules written out as plain lambdas. Turns and flips are undone by their opposites. Results
 * come out opaque and without a mask, while the source, its mask and its generation stay as they
 * were. Pictures are built and read row by row through MakePicture and PixelsOf, so every expected
 * list is written in reading order.
 */
#include "graphics/filters/filters.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/numeric.h"

namespace tessel {
namespace {

using Filter = std::function<std::shared_ptr<Picture>(const Picture&)>;

// Pixels are taken row by row, so the list must hold at least width times height colours.
std::shared_ptr<Picture> MakePicture(int width, int height, const std::vector<Color>& pixels) {
  auto picture = Picture::New(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture->SetPixel(x, y, pixels[std::size_t(y) * width + x]);
  return picture;
}

// Reads row by row, in the same order MakePicture writes, so a result compares directly with a
// table row.
std::vector<Color> PixelsOf(const Picture& picture) {
  std::vector<Color> pixels;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) pixels.push_back(picture.Pixel(x, y));
  return pixels;
}

// A picture whose every pixel differs from the others.
std::shared_ptr<Picture> Numbered(int width, int height) {
  // y * 4096 + x stays distinct while the width is below 4096; (3, 2) gives 8195.
  auto picture = Picture::New(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture->SetPixel(x, y, Color::FromValue(std::uint32_t(y * 4096 + x)));
  return picture;
}

// Wrapped as std::function so that a table row, a rule or a pair can hold any filter; ColorizeWith
// binds its colour in.
const Filter kRotateRight = [](const Picture& p) { return Filters::RotateRight(p); };
const Filter kRotateLeft = [](const Picture& p) { return Filters::RotateLeft(p); };
const Filter kFlipHorizontal = [](const Picture& p) { return Filters::FlipHorizontal(p); };
const Filter kFlipVertical = [](const Picture& p) { return Filters::FlipVertical(p); };
const Filter kGrayscale = [](const Picture& p) { return Filters::Grayscale(p); };
const Filter kInvert = [](const Picture& p) { return Filters::Invert(p); };
const Filter kMax = [](const Picture& p) { return Filters::Max(p); };
const Filter kMin = [](const Picture& p) { return Filters::Min(p); };
Filter ColorizeWith(Color c) {
  return [c](const Picture& p) { return Filters::Colorize(p, c); };
}

// The result size is listed apart from the source size, since a quarter turn swaps width and
// height.
struct FilterCase {
  std::string name;
  Filter filter;
  int width, height;
  std::vector<Color> source;
  int resultWidth, resultHeight;
  std::vector<Color> expected;
};

// Six distinct corners of a 3 x 2 source:  A B C / D E F.
const Color A(1, 0, 0), B(2, 0, 0), C(3, 0, 0), D(4, 0, 0), E(5, 0, 0), F(6, 0, 0);
// Three unequal channels in a single pixel, which every turn and flip must leave as it is.
const Color Q(9, 99, 199);

// Rotating A B C / D E F right puts the bottom-left D at the top-left, giving rows D A, E B, F C.
// Grey rounds the mean: 61 / 3 = 20.3 gives 20, 2 / 3 gives 1, 764 / 3 = 254.7 gives 255.
TEST(FiltersTest, TableOfExamples) {
  // Colorize shares the pixel's sum by the colour's shares: 300 * 100 / 250 = 120 and 300 * 50 /
  // 250 = 60, while white gives 765 * 0.4 = 306, cut to 255. A black colour gives the grey, 200 /
  // 3 to 67. Max keeps the largest channel and sets the others to 127, so green wins in (10, 200,
  // 200). Min keeps the smallest, so green wins in (10, 10, 200) and blue in (50, 50, 50).
  const std::vector<FilterCase> cases = {
      {"rotate right 3x2", kRotateRight, 3, 2, {A, B, C, D, E, F}, 2, 3, {D, A, E, B, F, C}},
      {"rotate left 3x2", kRotateLeft, 3, 2, {A, B, C, D, E, F}, 2, 3, {C, F, B, E, A, D}},
      {"flip horizontal 3x2", kFlipHorizontal, 3, 2, {A, B, C, D, E, F}, 3, 2, {C, B, A, F, E, D}},
      {"flip vertical 3x2", kFlipVertical, 3, 2, {A, B, C, D, E, F}, 3, 2, {D, E, F, A, B, C}},
      {"rotate right 1x1", kRotateRight, 1, 1, {Q}, 1, 1, {Q}},
      {"rotate left 1x1", kRotateLeft, 1, 1, {Q}, 1, 1, {Q}},
      {"flip horizontal 1x1", kFlipHorizontal, 1, 1, {Q}, 1, 1, {Q}},
      {"flip vertical 1x1", kFlipVertical, 1, 1, {Q}, 1, 1, {Q}},
      {"grey scale rounds the mean",
       kGrayscale,
       3,
       1,
       {{10, 20, 31}, {1, 1, 0}, {255, 255, 254}},
       3,
       1,
       {{20, 20, 20}, {1, 1, 1}, {255, 255, 255}}},
      {"colorize shares the sum, cut at 255",
       ColorizeWith({100, 100, 50}),
       3,
       1,
       {{100, 100, 100}, {255, 255, 255}, {0, 0, 0}},
       3,
       1,
       {{120, 120, 60}, {255, 255, 153}, {0, 0, 0}}},
      {"colorize with pure red",
       ColorizeWith({255, 0, 0}),
       2,
       1,
       {{100, 100, 100}, {20, 30, 40}},
       2,
       1,
       {{255, 0, 0}, {90, 0, 0}}},
      {"colorize with black gives the grey",
       ColorizeWith({0, 0, 0}),
       3,
       1,
       {{10, 20, 31}, {1, 1, 0}, {200, 0, 0}},
       3,
       1,
       {{20, 20, 20}, {1, 1, 1}, {67, 67, 67}}},
      {"invert", kInvert, 2, 1, {{0, 128, 255}, {255, 255, 255}}, 2, 1, {{255, 127, 0}, {0, 0, 0}}},
      {"max, ties to the earlier channel",
       kMax,
       6,
       1,
       {{10, 200, 200}, {50, 50, 50}, {200, 10, 200}, {10, 20, 30}, {9, 8, 7}, {0, 0, 0}},
       6,
       1,
       {{127, 200, 127}, {50, 127, 127}, {200, 127, 127}, {127, 127, 30}, {9, 127, 127}, {0, 127, 127}}},
      {"min, ties to the later channel",
       kMin,
       6,
       1,
       {{10, 10, 200}, {50, 50, 50}, {10, 200, 10}, {10, 20, 30}, {9, 8, 7}, {255, 255, 255}},
       6,
       1,
       {{127, 10, 127}, {127, 127, 50}, {127, 127, 10}, {10, 127, 127}, {127, 127, 7}, {127, 127, 255}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = MakePicture(c.width, c.height, c.source);
    auto result = c.filter(*source);
    ASSERT_TRUE(result);
    // The size is checked before the pixels, so a swapped size shows as such and not only as a
    // wrong list.
    EXPECT_EQ(result->Width(), c.resultWidth);
    EXPECT_EQ(result->Height(), c.resultHeight);
    EXPECT_EQ(PixelsOf(*result), c.expected);
  }
}

// The quarter turns work in tiles; sizes that are not multiples of a tile and
// pictures far from square show any slip at the tile edges.
TEST(FiltersTest, QuarterTurnsMoveEveryPixelWhereItBelongs) {
  // 130 x 70 is far from square, while 1 x 67 and 200 x 1 are single rows or columns.
  for (auto [width, height] : {std::pair{8, 6}, {130, 70}, {1, 67}, {200, 1}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    auto source = Numbered(width, height);
    auto right = Filters::RotateRight(*source);
    auto left = Filters::RotateLeft(*source);
    ASSERT_TRUE(right && left);
    ASSERT_EQ(right->Width(), height);
    ASSERT_EQ(right->Height(), width);
    ASSERT_EQ(left->Width(), height);
    ASSERT_EQ(left->Height(), width);
    int wrong = 0;
    // y runs to the source width and x to its height, which are the result's height and width.
    for (int y = 0; y < width; ++y)
      for (int x = 0; x < height; ++x) {
        // A right turn takes result (x, y) from source (y, height - 1 - x); in 8 x 6, result (0,
        // 0) is the source's bottom-left (0, 5).
        wrong += right->Pixel(x, y) != source->Pixel(y, height - 1 - x);
        // A left turn takes it from (width - 1 - y, x); result (0, 0) is the source's top-right
        // (7, 0).
        wrong += left->Pixel(x, y) != source->Pixel(width - 1 - y, x);
      }
    // The wrong pixels are counted rather than asserted one by one, so a slip reports one number
    // and not thousands of lines.
    EXPECT_EQ(wrong, 0);
  }
}

// Rows long enough for the vector loops, with every tie pattern, checked pixel by
// pixel against the rules written out plainly.
TEST(FiltersTest, LongRowsFollowTheRulesAtEveryPixel) {
  const int width = 53, height = 3;  // 53: three full runs of 16 and an odd rest
  auto source = Picture::New(width, height);
  // A fixed seed for a plain congruential step, so the picture is the same on every run.
  std::uint32_t state = 7;
  const int levels[] = {0, 1, 50, 127, 128, 200, 254, 255};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      // Channels drawn from a few levels, so equal channels come up often.
      source->SetPixel(x, y,
                       Color(std::uint8_t(levels[(state >> 8) & 7]), std::uint8_t(levels[(state >> 12) & 7]),
                             std::uint8_t(y == 2 ? (state >> 16) & 0xFF : levels[(state >> 20) & 7])));
    }
  // The one channel kept keeps its value, and the other two become 127, as in the table's max and
  // min rows.
  auto keepOnly = [](int which, Color p) {
    return Color(which == 0 ? p.red : 127, which == 1 ? p.green : 127, which == 2 ? p.blue : 127);
  };
  auto largest = [&](Color p) {
    // The comparisons are not strict, so ties go to the earlier channel: (200, 200, 10) keeps red.
    if (p.green <= p.red) return keepOnly(p.blue <= p.red ? 0 : 2, p);
    return keepOnly(p.blue <= p.green ? 1 : 2, p);
  };
  auto smallest = [&](Color p) {
    // The comparisons are strict, so ties go to the later channel: (10, 10, 200) keeps green.
    if (p.red < p.green) return keepOnly(p.red < p.blue ? 0 : 2, p);
    return keepOnly(p.green < p.blue ? 1 : 2, p);
  };
  auto grey = [](Color p) {
    // The mean is rounded with the program's Round, as the filter must do: (10 + 20 + 31) / 3
    // gives 20.
    const auto k = std::uint8_t(Round((p.red + p.green + p.blue) / 3.0));
    return Color(k, k, k);
  };
  auto colorize = [](Color c) {
    return [c](Color p) {
      const int t = p.red + p.green + p.blue, sum = c.red + c.green + c.blue;
      // Each share is the colour's channel over its sum, as a double; the pixel's sum times that
      // share is converted by ToInt32 and cut at 255.
      auto part = [t, sum](int share) { return std::uint8_t(std::min(255, ToInt32(t * (double(share) / sum)))); };
      return Color(part(c.red), part(c.green), part(c.blue));
    };
  };
  struct Rule {
    const char* name;
    Filter filter;
    std::function<Color(int x, int y)> expected;
  };
  const std::vector<Rule> rules = {
      {"max", kMax, [&](int x, int y) { return largest(source->Pixel(x, y)); }},
      {"min", kMin, [&](int x, int y) { return smallest(source->Pixel(x, y)); }},
      {"grey", kGrayscale, [&](int x, int y) { return grey(source->Pixel(x, y)); }},
      // The first is worked out in whole numbers, the second needs its table of sums
      // (its floating-point shares fall below whole quotients at some sums).
      {"colorize", ColorizeWith({30, 90, 180}),
       [&](int x, int y) {
         return colorize({30, 90, 180})(source->Pixel(x, y));
       }},
      {"colorize by table", ColorizeWith({0, 3, 144}),
       [&](int x, int y) {
         return colorize({0, 3, 144})(source->Pixel(x, y));
       }},
      {"invert", kInvert,
       [&](int x, int y) {
         const Color p = source->Pixel(x, y);
         return Color(255 - p.red, 255 - p.green, 255 - p.blue);
       }},
      {"flip horizontal", kFlipHorizontal, [&](int x, int y) { return source->Pixel(width - 1 - x, y); }},
      {"flip vertical", kFlipVertical, [&](int x, int y) { return source->Pixel(x, height - 1 - y); }},
  };
  // Each rule runs on the same source, and every pixel is compared with the rule's value for it.
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.name);
    auto result = rule.filter(*source);
    ASSERT_TRUE(result);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) wrong += result->Pixel(x, y) != rule.expected(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

TEST(FiltersTest, TurningAndFlippingBackGivesTheSource) {
  auto source = Numbered(8, 6);
  const auto original = PixelsOf(*source);
  const std::vector<std::pair<Filter, Filter>> pairs = {{kRotateRight, kRotateLeft},
                                                        {kRotateLeft, kRotateRight},
                                                        {kFlipHorizontal, kFlipHorizontal},
                                                        {kFlipVertical, kFlipVertical}};
  for (const auto& [there, back] : pairs) {
    auto once = there(*source);
    ASSERT_TRUE(once);
    // Numbered 8 x 6 has no symmetry, so a filter that did nothing fails here rather than passing
    // the round trip.
    EXPECT_NE(PixelsOf(*once), original);
    auto twice = back(*once);
    ASSERT_TRUE(twice);
    // Width 8 again confirms that the two quarter turns swapped the size back.
    EXPECT_EQ(twice->Width(), 8);
    EXPECT_EQ(PixelsOf(*twice), original);
  }
}

// Every filter leaves its source as it was, reads colours only and makes no mask.
TEST(FiltersTest, SourceUntouchedAndMaskNotCarried) {
  auto source = Numbered(8, 6);
  auto mask = source->Mask();
  // A mask pixel is changed so that a filter carrying or altering the mask would show.
  mask->SetPixel(2, 3, Color(0, 0, 0));
  const auto before = PixelsOf(*source);
  const auto generation = source->Generation();
  const std::vector<Filter> all = {kRotateRight,  kRotateLeft, kFlipHorizontal,
                                   kFlipVertical, kGrayscale,  ColorizeWith({1, 2, 3}),
                                   kInvert,       kMax,        kMin};
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    auto result = all[i](*source);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->HasMask());
    for (int y = 0; y < result->Height(); ++y)
      for (int x = 0; x < result->Width(); ++x) ASSERT_EQ(result->ConstScanLine(y)[x] >> 24, 0xFFu) << x << "," << y;
  }
  EXPECT_EQ(PixelsOf(*source), before);
  // The source's generation must not move, so no filter marked the source as changed.
  EXPECT_EQ(source->Generation(), generation);
  EXPECT_EQ(mask->Pixel(2, 3), Color(0, 0, 0));
}

}  // namespace
}  // namespace tessel
