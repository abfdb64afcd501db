/*
 * Checks how ToColor reads each kind of Variant: colours pass through, integers are packed RGB
 * with the bits above 24 ignored, so -1 gives white, doubles are truncated, so 255.9 gives pure
 * blue, text is read as a number, and anything else gives black.
 */
#include <gtest/gtest.h>

#include "platform/pictures/picture.h"
#include "platform/pictures/variant_color.h"

namespace tessel {
namespace {

TEST(VariantColor, ReadsColoursNumbersAndTextAndTakesTheRestAsBlack) {
  struct Case {
    const char* what;
    Variant v;
    Color expected;
  } cases[] = {
      {"colour", Variant(Color(1, 2, 3)), Color(1, 2, 3)},
      {"integer &hRRGGBB", Variant(std::int32_t(0x123456)), Color(0x12, 0x34, 0x56)},
      {"bits above 24 ignored", Variant(std::int32_t(-1)), Color(255, 255, 255)},
      {"double truncated", Variant(255.9), Color(0, 0, 255)},
      {"text", Variant("65280"), Color(0, 255, 0)},
      {"nothing", Variant(), Color(0, 0, 0)},
      {"an object", Variant(Picture::New(2, 2)), Color(0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(ToColor(c.v), c.expected) << c.what;
}

}  // namespace
}  // namespace tessel
