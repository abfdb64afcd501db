/*
 * Checks that BinaryStream writes numbers big-endian and strings as one length byte followed by
 * their bytes. It also checks that what it writes reads back unchanged, and that a read past the
 * end gives zero and sets a read error that stays set. Further tests cover how an over-long string
 * is cut, how far the position may move and that nothing works after Close.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/files/binary_stream.h"

namespace tessel {
namespace {

// Turns byte values into a std::string so expected data can be spelled out byte by byte, including
// 0 and values above 127.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(BinaryStream, WritesBigEndianGoldenBytes) {
  auto s = BinaryStream::InMemory();
  s->WriteShort(-2);
  s->WriteLong(1);
  s->WritePString("abc");
  s->WriteUInt8(200);
  s->WriteShort(std::numeric_limits<std::int16_t>::min());
  s->WriteLong(-2);
  // -2 as a short is FF FE, 1 as a long is 00 00 00 01, "abc" is 3 then its letters, the smallest
  // int16 is 80 00 and -2 as a long is FF FF FF FE.
  EXPECT_EQ(s->Data(), Bytes({0xFF, 0xFE, 0, 0, 0, 1, 3, 'a', 'b', 'c', 200, 0x80, 0, 0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_FALSE(s->WriteError());
}

TEST(BinaryStream, ReadsBackWhatItWrote) {
  auto s = BinaryStream::InMemory();
  s->WriteShort(-12);
  s->WriteLong(640 * 480);
  s->WriteLong(std::numeric_limits<std::int32_t>::min());
  s->WritePString("");
  s->WritePString("tessel5file");
  s->WriteUInt8(255);
  ASSERT_TRUE(s->SetPosition(0));
  EXPECT_EQ(s->ReadShort(), -12);
  EXPECT_EQ(s->ReadLong(), 640 * 480);
  EXPECT_EQ(s->ReadLong(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(s->ReadPString(), "");
  EXPECT_EQ(s->ReadPString(), "tessel5file");
  EXPECT_EQ(s->ReadUInt8(), 255);
  EXPECT_TRUE(s->EndOfFile());
  EXPECT_FALSE(s->ReadError());
}

TEST(BinaryStream, TruncatedReadsReportTheEndAndGiveZero) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<bool(BinaryStream&)> readsZero;
  };
  // Each case holds fewer bytes than its read needs: ReadLong needs 4 bytes and gets 3, and the
  // string's length byte promises 5 but only 2 follow.
  const Case cases[] = {
      {"Int32 from 3 bytes", Bytes({0x12, 0x34, 0x56}), [](BinaryStream& s) { return s.ReadLong() == 0; }},
      {"Int16 from 1 byte", Bytes({0x7F}), [](BinaryStream& s) { return s.ReadShort() == 0; }},
      {"UInt8 from nothing", "", [](BinaryStream& s) { return s.ReadUInt8() == 0; }},
      {"PString cut short", Bytes({5, 'a', 'b'}), [](BinaryStream& s) { return s.ReadPString().empty(); }},
  };
  for (const Case& c : cases) {
    auto s = BinaryStream::InMemory(c.bytes);
    // Building the stream alone sets no error; only the short read does.
    EXPECT_FALSE(s->ReadError()) << c.what;
    EXPECT_TRUE(c.readsZero(*s)) << c.what;
    EXPECT_TRUE(s->EndOfFile()) << c.what;
    EXPECT_TRUE(s->ReadError()) << c.what;
    EXPECT_EQ(s->ReadShort(), 0) << c.what;  // and stays so
  }
}

TEST(BinaryStream, LongPStringIsCutAtAWholeCharacter) {
  std::string text(254, 'x');
  // 254 plus this two-byte character make 256 bytes, one more than a length byte can count, and
  // keeping 255 would split the character.
  text += "\xC3\xA9zz";  // an e-acute straddling byte 255
  auto s = BinaryStream::InMemory();
  s->WritePString(text);
  s->SetPosition(0);
  EXPECT_EQ(s->ReadPString(), std::string(254, 'x'));
  EXPECT_TRUE(s->EndOfFile());
  EXPECT_FALSE(s->ReadError());
}

TEST(BinaryStream, PositionStaysInsideTheStream) {
  auto s = BinaryStream::InMemory(Bytes({1, 2, 3}));
  EXPECT_EQ(s->Length(), 3);
  // Both calls fail and leave the position where it was.
  EXPECT_FALSE(s->SetPosition(4));
  EXPECT_FALSE(s->SetPosition(-1));
  EXPECT_EQ(s->Position(), 0);
  EXPECT_TRUE(s->SetPosition(2));
  EXPECT_EQ(s->ReadUInt8(), 3);
}

TEST(BinaryStream, NothingWorksAfterClose) {
  auto s = BinaryStream::InMemory(Bytes({1, 2}));
  EXPECT_TRUE(s->Close());
  EXPECT_EQ(s->ReadShort(), 0);
  EXPECT_TRUE(s->ReadError());
  s->WriteUInt8(1);
  EXPECT_TRUE(s->WriteError());
}

}  // namespace
}  // namespace tessel
