/*
 * Tests WriteLibraryFile and ReadLibraryFile with a record of one 16-bit number per integer item.
 * A file is a length-prefixed magic string, then a 16-bit count less one, then the records.
 * Writing skips items without a record and reports whether it saved and whether every item was
 * written. Reading gives nothing when the file cannot be opened. Otherwise it gives whatever
 * records can be read, even from damaged files.
 */
#include "materials/library_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::TempFolder;

// A record of this test: an integer item as one 16-bit value; other items have none.
// A negative value reads as a record that gives no item.
bool WriteNumber(const Variant& item, BinaryStream& stream) {
  // Items that are not integers have no record, so the writer skips them and reports the write as
  // not complete.
  if (!item.IsInteger()) return false;
  stream.WriteShort(static_cast<std::int16_t>(item.IntegerValue()));
  return true;
}
Variant ReadNumber(BinaryStream& stream) {
  const std::int16_t value = stream.ReadShort();
  // A negative value gives an empty Variant, which the reader drops rather than adding as an item.
  return value < 0 ? Variant() : Variant(std::int32_t{value});
}

const std::string kMagic = "tesselshapesfile";

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// The header is one byte with the magic's length, 16, then the magic, then the index of the last
// record as high and low bytes: 19 bytes in all.
std::string Header(int lastHigh, int lastLow) { return char(16) + kMagic + Bytes({lastHigh, lastLow}); }

std::vector<std::int32_t> Numbers(const std::vector<Variant>& items) {
  std::vector<std::int32_t> numbers;
  for (const Variant& v : items) numbers.push_back(v.IntegerValue());
  return numbers;
}

TEST(LibraryFile, WritesOnlyTheItemsThatHaveARecord) {
  TempFolder dir;
  FolderItem file(dir / "lib");
  const auto result =
      WriteLibraryFile(file, kMagic, {Variant(std::int32_t{1}), Variant("x"), Variant(std::int32_t{2})}, WriteNumber);
  EXPECT_TRUE(result.saved);
  EXPECT_FALSE(result.complete);
  // 1 and 2 are written and "x" is skipped. The header stores 1, the last index of two records,
  // and each value follows high byte first.
  EXPECT_EQ(dir.ReadFile("lib"), Header(0, 1) + Bytes({0, 1, 0, 2}));
  const auto back = ReadLibraryFile(file, kMagic, ReadNumber);
  ASSERT_TRUE(back);
  EXPECT_EQ(Numbers(*back), (std::vector<std::int32_t>{1, 2}));
}

TEST(LibraryFile, AnEmptyListIsTheMagicAndMinusOne) {
  TempFolder dir;
  FolderItem file(dir / "lib");
  const auto result = WriteLibraryFile(file, kMagic, {}, WriteNumber);
  EXPECT_TRUE(result.saved);
  EXPECT_TRUE(result.complete);
  // An empty list stores -1 as 0xFF 0xFF.
  EXPECT_EQ(dir.ReadFile("lib"), Header(0xFF, 0xFF));
  EXPECT_EQ(dir.ReadFile("lib").size(), 19u);
  const auto back = ReadLibraryFile(file, kMagic, ReadNumber);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->empty());
}

TEST(LibraryFile, MoreRecordsThanALibraryHoldsWriteNothing) {
  TempFolder dir;
  dir.WriteFile("lib", "old");
  FolderItem file(dir / "lib");
  // kLibraryCapacity records plus one item without a record still save, with last index 0x7FFF.
  // One record more saves nothing and leaves the old file as it was.
  std::vector<Variant> items(kLibraryCapacity, Variant(std::int32_t{7}));
  items.emplace_back("no record");  // only records count
  const auto full = WriteLibraryFile(file, kMagic, items, WriteNumber);
  EXPECT_TRUE(full.saved);
  EXPECT_EQ(dir.ReadFile("lib").substr(0, 19), Header(0x7F, 0xFF));

  dir.WriteFile("lib", "old");
  items.resize(items.size() + 1, Variant(std::int32_t{7}));
  EXPECT_FALSE(WriteLibraryFile(file, kMagic, items, WriteNumber).saved);
  EXPECT_EQ(dir.ReadFile("lib"), "old");
}

TEST(LibraryFile, AFileThatCannotBeMadeOrOpened) {
  TempFolder dir;
  // The calls are for a folder that does not exist, a missing file, and a folder opened as a file.
  EXPECT_FALSE(WriteLibraryFile(FolderItem(dir / "no/such/lib"), kMagic, {}, WriteNumber).saved);
  EXPECT_FALSE(ReadLibraryFile(FolderItem(dir / "missing"), kMagic, ReadNumber));
  EXPECT_FALSE(ReadLibraryFile(FolderItem(dir.Path().string()), kMagic, ReadNumber));
}

TEST(LibraryFile, DamagedFilesGiveWhatCanBeRead) {
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::int32_t> read;
  };
  // Reading follows the count unless the file ends first, and bytes past the counted records are
  // ignored. A partial record is dropped and a negative count reads nothing. A record that reads
  // as nothing still uses up one of the count: Header(0, 2) with three records gives 1 and 3. The
  // magic must match in length, letters and case.
  const std::vector<Case> cases = {
      {"whole", Header(0, 2) + Bytes({0, 1, 0, 2, 0, 3}), {1, 2, 3}},
      {"bytes after the last record", Header(0, 0) + Bytes({0, 1, 0, 2}), {1}},
      {"truncated in a record", Header(0, 2) + Bytes({0, 1, 0, 2, 0}), {1, 2}},
      {"truncated after a record", Header(0, 2) + Bytes({0, 1}), {1}},
      {"huge count", Header(0x7F, 0xFF) + Bytes({0, 1, 0, 2}), {1, 2}},
      {"negative count", Header(0xFF, 0xFB) + Bytes({0, 1}), {}},
      {"a record that reads as nothing is passed over", Header(0, 2) + Bytes({0, 1, 0xFF, 0xFF, 0, 3}), {1, 3}},
      {"the first record reads as nothing", Header(0, 1) + Bytes({0xFF, 0xFF, 0, 2}), {2}},
      {"only records that read as nothing", Header(0, 1) + Bytes({0xFF, 0xFF, 0xFF, 0xFE}), {}},
      {"truncated in the count", Header(0, 0).substr(0, 18), {}},
      {"other magic", char(17) + std::string("tesselbrushesfile") + Bytes({0, 0, 0, 1}), {}},
      {"magic in other case", char(16) + std::string("TESSELSHAPESFILE") + Bytes({0, 0, 0, 1}), {}},
      {"magic length past the end", Bytes({200}) + kMagic, {}},
      {"empty file", "", {}},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("lib", c.bytes);
    const auto back = ReadLibraryFile(FolderItem(dir / "lib"), kMagic, ReadNumber);
    // Each of these files opens, so even a damaged or empty one gives a list, possibly empty, and
    // not a failure.
    ASSERT_TRUE(back);
    EXPECT_EQ(Numbers(*back), c.read);
  }
}

}  // namespace
}  // namespace tessel
