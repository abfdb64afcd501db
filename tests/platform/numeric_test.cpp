/*
 * Checks the numeric helpers against worked cases: doubles cut to 32-bit integers, rounding,
 * reading a leading number from text, seeded random ranges, and colour packing and HSV conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/pictures/color.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/random.h"

namespace tessel {
namespace {

// ToInt32 cuts toward zero and clamps to the int32 range, so NaN gives 0 and infinity gives the
// largest value.
TEST(Numeric, ToInt32TruncatesAndSaturates) {
  struct Case {
    double in;
    std::int32_t out;
  } cases[] = {{2.5, 2},           {-2.5, -2},
               {2.9999, 2},        {-0.7, 0},
               {1e12, 2147483647}, {-1e12, -2147483647 - 1},
               {std::nan(""), 0},  {std::numeric_limits<double>::infinity(), 2147483647}};
  for (auto c : cases) EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
}

TEST(Numeric, RoundHalvesAwayFromZero) {
  EXPECT_EQ(Round(2.5), 3);
  EXPECT_EQ(Round(-2.5), -3);
  EXPECT_EQ(Round(2.4), 2);
  EXPECT_EQ(Floor(-2.5), -3);
  EXPECT_EQ(Ceil(2.1), 3);
}

// Val reads only as far as a number goes, so "12abc" gives 12 and "3.25.1" gives 3.25, while
// IsNumeric needs the whole text, spaces aside, to be a number.
TEST(Numeric, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
    bool numeric;
  } cases[] = {{"12abc", 12, false}, {"", 0, false},         {"-3.5e2", -350, true}, {"  42  ", 42, true},
               {"abc", 0, false},    {"1e", 1, false},       {".5", 0.5, true},      {"+7", 7, true},
               {"-", 0, false},      {"3.25.1", 3.25, false}};
  for (auto c : cases) {
    EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  }
}

TEST(Numeric, RandomRangeIsInclusiveAndSeedable) {
  SeedRandom(7);
  int first[20];
  bool sawLow = false, sawHigh = false;
  for (int& v : first) v = RandomInRange(-2, 2);
  for (int i = 0; i < 2000; ++i) {
    const int v = RandomInRange(-2, 2);
    ASSERT_TRUE(v >= -2 && v <= 2);
    sawLow |= v == -2;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Seeding again with 7 must repeat the first twenty draws exactly.
  SeedRandom(7);
  for (int v : first) EXPECT_EQ(RandomInRange(-2, 2), v);
  EXPECT_EQ(RandomInRange(5, 5), 5);
}

TEST(Color, ValueAndHsv) {
  EXPECT_EQ(Color::FromValue(0x9E9E9E), RGB(0x9E, 0x9E, 0x9E));
  EXPECT_EQ(RGB(1, 2, 3).Value(), 0x010203u);
  EXPECT_EQ(HSV(0, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(HSV(1.0 / 3, 1, 1), RGB(0, 255, 0));
  // Hue is taken modulo 1, so 1.25 and -0.75 both land on 0.25.
  EXPECT_EQ(HSV(1.25, 1, 1), HSV(0.25, 1, 1));  // hue wraps
  EXPECT_EQ(HSV(-0.75, 1, 1), HSV(0.25, 1, 1));
  EXPECT_EQ(HSV(0.5, 2, -1), RGB(0, 0, 0));        // value clamped to 0
  EXPECT_EQ(HSV(0.5, -1, 1), RGB(255, 255, 255));  // saturation clamped to 0
}

}  // namespace
}  // namespace tessel
