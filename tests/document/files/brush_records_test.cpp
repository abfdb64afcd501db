#include "document/files/brush_records.h"

#include <gtest/gtest.h>

#include "hex.h"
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

TEST(BrushRecords, AnyPartThatCannotBeReadGivesNoBrush) {
  const std::string record = Hex(kRecord);
  for (std::size_t n = 0; n < record.size(); ++n) {
    auto s = BinaryStream::InMemory(record.substr(0, n));
    EXPECT_FALSE(Files::OpenBrushFromBinary(*s)) << n << " bytes";
  }
  auto tag = BinaryStream::InMemory(Hex("0007") + record.substr(2));
  EXPECT_FALSE(Files::OpenBrushFromBinary(*tag));
  EXPECT_EQ(tag->Position(), 2);
}

}  // namespace
}  // namespace tessel
