/*
 * Checks the two binary picture records against exact bytes and against damaged input. Both start
 * with the width and height less one, as big-endian Int16s. The plain record then holds three
 * colour bytes per pixel. The compressed one holds runs of three colour bytes and an Int32 count,
 * and the runs go on across row ends. The helpers write a picture into an in-memory stream and
 * return its bytes as hex; the tests read records back with a tolerant or strict run check, or
 * into an existing picture.
 */
#include "document/files/picture_records.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "platform/pictures/pixel_memory_failure.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace tessel::testing;
using Files::RunCheck;

// The records as hex, without spaces.
std::string Plain(const Picture& p) {
  auto s = BinaryStream::InMemory();
  EXPECT_TRUE(Files::SavePictureToBinary(p, *s));
  return ToHex(s->Data());
}

std::string Compressed(const Picture& p) {
  auto s = BinaryStream::InMemory();
  EXPECT_TRUE(Files::SavePictureToBinaryCompressed(p, *s));
  return ToHex(s->Data());
}

// Expectations are written grouped by field with spaces; the round trip through Hex and ToHex
// brings them to the form the helpers return, so the two compare as strings.
std::string Spaced(std::string_view hex) { return ToHex(Hex(hex)); }

// An 8 x 6 picture whose neighbouring pixels all differ.
std::shared_ptr<Picture> Noisy() {
  auto p = Picture::New(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) p->SetPixel(x, y, Color(x * 30, y * 40, (x + y) % 2 ? 255 : 7));
  return p;
}

TEST(PictureRecords, OnePixelGivesSevenAndElevenBytes) {
  auto p = Solid(1, 1, Color(0xFF, 0x80, 0x01));
  // The header 0000 0000 is 1 x 1, stored as width and height less one; that makes 7 bytes plain,
  // and the compressed form adds a count of 1 for 11.
  EXPECT_EQ(Plain(*p), Spaced("0000 0000 ff8001"));
  EXPECT_EQ(Compressed(*p), Spaced("0000 0000 ff8001 00000001"));
}

TEST(PictureRecords, OneColourIsOneRunWhateverTheSize) {
  // 027f and 01df are 639 and 479, and 0x4b000 is 307200, the whole picture as a single count.
  EXPECT_EQ(Compressed(*Solid(640, 480, kBlue)), Spaced("027f 01df 0000ff 0004b000"));  // 640 x 480 pixels
  EXPECT_EQ(Compressed(*Solid(2, 2, kRed)), Spaced("0001 0001 ff0000 00000004"));
}

TEST(PictureRecords, RunsGoOnAcrossRowEnds) {
  // Rows R R G and G G B: 2 red, 3 green over the row end, 1 blue.
  auto p = Solid(3, 2, kGreen);
  Paint(*p, 0, 0, 2, 1, kRed);
  Paint(*p, 2, 1, 1, 1, kBlue);
  // The header 0002 0001 is 3 x 2 and three 7-byte runs follow; the green run counts 3 across the
  // end of the first row.
  const std::string bytes = "0002 0001 ff0000 00000002 00ff00 00000003 0000ff 00000001";
  EXPECT_EQ(Compressed(*p), Spaced(bytes));
  auto s = BinaryStream::InMemory(Hex(bytes));
  auto back = Files::OpenPictureFromBinaryCompressed(*s);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SamePixels(*back, *p));
  // The reader stops exactly after the last run and takes nothing more.
  EXPECT_TRUE(s->EndOfFile());
}

TEST(PictureRecords, BothRecordsRoundTripANoisyPictureAndStopAtTheirEnd) {
  auto p = Noisy();
  auto s = BinaryStream::InMemory();
  Files::SavePictureToBinary(*p, *s);
  Files::SavePictureToBinaryCompressed(*p, *s);
  s->WriteUInt8(0xAB);
  // The picture has 48 pixels: plain is 4 bytes plus 3 per pixel, and compressed, with one run per
  // pixel, is 4 bytes plus 7 per pixel. The extra byte shows whether each reader stops at the end
  // of its own record.
  EXPECT_EQ(s->Length(), (4 + 3 * 48) + (4 + 7 * 48) + 1);
  s->SetPosition(0);
  auto plain = Files::OpenPictureFromBinary(*s);
  auto compressed = Files::OpenPictureFromBinaryCompressed(*s, RunCheck::Strict);
  ASSERT_TRUE(plain && compressed);
  EXPECT_TRUE(SamePixels(*plain, *p));
  EXPECT_TRUE(SamePixels(*compressed, *p));
  EXPECT_FALSE(plain->HasMask());
  EXPECT_EQ(s->ReadUInt8(), 0xAB);
}

TEST(PictureRecords, TolerantReaderColoursOnePixelPerShortRunAndCutsALongOne) {
  // 3 x 1: a run of 0 and a run of -5 colour one pixel each; the last run's 9 is
  // cut at the last pixel, and the bytes behind it stay unread.
  auto s = BinaryStream::InMemory(Hex("0002 0000 ff0000 00000000 00ff00 fffffffb 0000ff 00000009 abcd"));
  // Called without a check, the reader behaves as the tolerant one.
  auto p = Files::OpenPictureFromBinaryCompressed(*s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Pixel(0, 0), kRed);
  EXPECT_EQ(p->Pixel(1, 0), kGreen);
  EXPECT_EQ(p->Pixel(2, 0), kBlue);
  // The header plus three 7-byte runs makes 25 bytes; the trailing abcd is left in the stream.
  EXPECT_EQ(s->Position(), 4 + 3 * 7);
}

TEST(PictureRecords, StrictReaderRefusesRunsTheWriterNeverMakes) {
  for (const char* bytes : {"0001 0000 ff0000 00000000 00ff00 00000001",     // a count of 0
                            "0001 0000 ff0000 ffffffff 00ff00 00000001",     // a negative count
                            "0001 0000 ff0000 00000001 00ff00 00000002"}) {  // past the last pixel
    auto s = BinaryStream::InMemory(Hex(bytes));
    // Each header is 2 x 1, and the tolerant reader would accept all three.
    EXPECT_FALSE(Files::OpenPictureFromBinaryCompressed(*s, RunCheck::Strict)) << bytes;
  }
}

TEST(PictureRecords, DamagedRecordsGiveNoPicture) {
  struct Case {
    const char* what;
    std::string bytes;
    bool plainDamagedToo = true;
  };
  // ffff becomes a width of 0 after adding one, fff0 a height of -15, and 7fff 7fff a 32768 x
  // 32768 picture. Every case fails under both run checks. In the last case the six bytes after
  // the header make a whole 2 x 1 plain record, so the plain reader is not asked to fail there.
  const Case cases[] = {
      {"no header", Hex("00")},
      {"width 0", Hex("ffff 0000 ff0000 00000001")},
      {"negative height", Hex("0000 fff0 ff0000 00000001")},
      {"over the pixel limit", Hex("7fff 7fff ff0000 7fffffff")},
      {"pixels cut short", Hex("0001 0000 ff0000 00ff")},
      {"runs end before the last pixel", Hex("0001 0001 ff0000 00000003")},
      {"a run cut short", Hex("0001 0000 ff0000 00000001 00ff00 0000"), false},
  };
  for (const Case& c : cases) {
    for (auto check : {RunCheck::Tolerant, RunCheck::Strict}) {
      auto s = BinaryStream::InMemory(c.bytes);
      EXPECT_FALSE(Files::OpenPictureFromBinaryCompressed(*s, check)) << c.what;
    }
    auto s = BinaryStream::InMemory(c.bytes);
    if (c.plainDamagedToo) {
      EXPECT_FALSE(Files::OpenPictureFromBinary(*s)) << c.what;
    }
  }
}

TEST(PictureRecords, AHugeClaimWithoutItsBytesAllocatesNothing) {
  // 32768 x 8192 is within the limit, but the bytes for it are not there: the
  // reader says no before it makes a gigabyte picture.
  FailPixelMemory noBigPicture(std::size_t(32768) * 8192 * 4);
  // 7fff 1fff is 32768 x 8192, and FailPixelMemory is armed for 4 bytes per pixel of that. The
  // plain record carries one pixel and the compressed one a single-pixel run.
  auto plain = BinaryStream::InMemory(Hex("7fff 1fff ff0000"));
  EXPECT_FALSE(Files::OpenPictureFromBinary(*plain));
  auto runs = BinaryStream::InMemory(Hex("7fff 1fff ff0000 00000001"));
  EXPECT_FALSE(Files::OpenPictureFromBinaryCompressed(*runs));
}

TEST(PictureRecords, ReadingIntoAPictureCoversItsTopLeftAndKeepsItOnFailure) {
  auto into = Solid(3, 2, kWhite);
  // A 2 x 1 red record changes only the first two pixels of the top row and leaves the rest white.
  auto smaller = BinaryStream::InMemory(Hex("0001 0000 ff0000 00000002"));
  EXPECT_TRUE(Files::ReadPictureFromBinaryCompressedInto(*smaller, *into, RunCheck::Strict));
  EXPECT_TRUE(AllOf(*into, 0, 0, 2, 1, kRed));
  EXPECT_TRUE(AllOf(*into, 2, 0, 1, 1, kWhite));
  EXPECT_TRUE(AllOf(*into, 0, 1, 3, 1, kWhite));

  // The record is 5 x 3 of blue, 15 pixels; the 3 x 2 picture is wholly covered by its top-left
  // part.
  auto larger = BinaryStream::InMemory(Hex("0004 0002 0000ff 0000000f"));
  EXPECT_TRUE(Files::ReadPictureFromBinaryCompressedInto(*larger, *into, RunCheck::Strict));
  EXPECT_TRUE(AllOf(*into, 0, 0, 3, 2, kBlue));

  // Five runs for a 3 x 2 record come up one pixel short, which fails even with the tolerant
  // check, and the picture keeps its blue.
  auto cut = BinaryStream::InMemory(Hex("0002 0001 ff0000 00000005"));
  EXPECT_FALSE(Files::ReadPictureFromBinaryCompressedInto(*cut, *into, RunCheck::Tolerant));
  EXPECT_TRUE(AllOf(*into, 0, 0, 3, 2, kBlue));
}

}  // namespace
}  // namespace tessel
