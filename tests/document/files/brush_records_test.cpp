#include "document/files/brush_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hex.h"
#include "platform/runtime/memory_budget.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// A rectangle 2 x 1, colour red, transparency black, texture white (1 x 1 each),
// at x = -3, y = 5.
const std::string kRecord =
    "0004 0002 0001"
    "0000 0000 ff0000 00000001"
    "0000 0000 000000 00000001"
    "0000 0000 ffffff 00000001"
    "fffd 0005";

TEST(BrushRecords, ABrushRoundTripsByteForByte) {
  auto s = BinaryStream::InMemory(Hex(kRecord) + "\x7f");
  auto brush = Files::OpenBrushFromBinary(*s);
  ASSERT_TRUE(brush);
  EXPECT_EQ(s->ReadUInt8(), 0x7f);
  EXPECT_EQ(brush->x, -3);
  EXPECT_EQ(brush->y, 5);
  auto rect = brush->GetShape().As<RectShape>();
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->Width, 2);
  EXPECT_EQ(rect->Height, 1);
  EXPECT_EQ(brush->GetColor()->Pixel(0, 0), kRed);
  ASSERT_TRUE(brush->dab);

  auto out = BinaryStream::InMemory();
  ASSERT_TRUE(Files::SaveBrushToBinary(*brush, *out));
  EXPECT_EQ(ToHex(out->Data()), ToHex(Hex(kRecord)));
}

TEST(BrushRecords, TheDefaultBrushComesBackWithItsShapeAndColour) {
  mBrush brush;
  brush.Setxy(-3, 5);
  auto s = BinaryStream::InMemory();
  ASSERT_TRUE(Files::SaveBrushToBinary(brush, *s));
  s->SetPosition(0);
  auto back = Files::OpenBrushFromBinary(*s);
  ASSERT_TRUE(back);
  EXPECT_TRUE(s->EndOfFile());
  EXPECT_EQ(back->x, -3);
  EXPECT_EQ(back->y, 5);
  ASSERT_TRUE(back->GetShape().Is<OvalShape>());
  EXPECT_TRUE(SamePixels(*back->GetColor(), *brush.GetColor()));
  EXPECT_TRUE(SamePixels(*back->dab, *brush.dab));
}

TEST(BrushRecords, ABrushWhoseShapeIsAPictureHasNoRecord) {
  mBrush brush;
  brush.ChangeShape(Solid(4, 4, kBlack));
  ASSERT_TRUE(brush.GetShape().Is<Picture>());
  auto s = BinaryStream::InMemory();
  EXPECT_FALSE(Files::HasBrushRecord(brush));
  EXPECT_FALSE(Files::SaveBrushToBinary(brush, *s));
  EXPECT_EQ(s->Length(), 0);
}

// A shape without a silhouette (a figure of no curves, a rounded rectangle of
// negative width) leaves the brush its default disc, which is what it is glued at
// and written with: reading the record weighs that disc, as reading the written
// record does, so a brush read under a memory budget is read back under it.
TEST(BrushRecords, ARecordIsWeighedAsTheBrushItGivesAndReadsBackUnderTheSameBudget) {
  const std::int64_t disc = mBrush::GluingCost(100, 100);
  const std::string onePixelEach =
      "0000 0000 ff0000 00000001"
      "0000 0000 000000 00000001"
      "0000 0000 ffffff 00000001"
      "fffd 0005";
  struct Case {
    const char* name;
    std::string record;
    std::int64_t weight;  // the bytes of its three pictures and its gluing
  };
  const Case cases[] = {
      {"an oval of 100 x 100", "0002 0064 0064 0000" + onePixelEach, disc + 3 * 4},
      {"a figure of no curves", "0000 ffff" + onePixelEach, disc + 3 * 4},
      {"a rounded rectangle of negative width", "0003 ff9c 0064" + onePixelEach, disc + 3 * 4},
      // A shape of an unknown kind is its tag alone; the brush is made with the
      // default oval.
      {"a shape of an unknown kind", "0007" + onePixelEach, disc + 3 * 4},
      // Found by fuzzing: a figure of no curves with a colour of 25600 x 1, a
      // transparency of 1 x 25345 and a texture of 97 x 20225.
      {"a figure of no curves with large pictures",
       "0000e30063ff0000ffd060000064000000630063ff000027000000604f00e1d000001000630063000063000000002b002710fffd"
       "000524",
       disc + 4 * (25600 + 25345 + 97 * 20225)},
  };
  for (const Case& c : cases) {
    for (const std::int64_t budget : {c.weight - 1, c.weight}) {
      MemoryCap cap(budget);
      auto s = BinaryStream::InMemory(Hex(c.record));
      auto brush = Files::OpenBrushFromBinary(*s);
      EXPECT_EQ(brush != nullptr, budget == c.weight) << c.name << " under " << budget << " bytes";
      if (!brush) continue;
      EXPECT_TRUE(brush->GetShape().Is<OvalShape>()) << c.name;
      auto out = BinaryStream::InMemory();
      ASSERT_TRUE(Files::SaveBrushToBinary(*brush, *out)) << c.name;
      out->SetPosition(0);
      EXPECT_TRUE(Files::OpenBrushFromBinary(*out)) << c.name << " written again";
    }
  }
}

TEST(BrushRecords, AnyPartThatCannotBeReadGivesNoBrush) {
  const std::string record = Hex(kRecord);
  for (std::size_t n = 0; n < record.size(); ++n) {
    auto s = BinaryStream::InMemory(record.substr(0, n));
    EXPECT_FALSE(Files::OpenBrushFromBinary(*s)) << n << " bytes";
  }
}

}  // namespace
}  // namespace tessel
