// The library file reader, over any bytes and over files whose contents are known.
// The input is four arrangement bytes (library_arrangement.h), then a library file.
//
// Any bytes: the file is opened as a shape library and as a brush library by the
// material list's openers, each into an empty list that stays unmodified, and as a
// picture library through the same frame. The shapes and pictures read are written
// as a library again, and that file reads back to what writes the same bytes.
//
// Known contents: a reader that reads the wrong records (past the count, or out of
// step after a record it passes over) still makes a library that rewrites the
// same, so the target also lays out a library itself. The file's records, read one
// by one with the arranged kind's record reader, each written alone, follow a magic
// and a count as the format has them; as arranged, a record the reader passes over
// goes among them, one more stands after the last, and a filler makes the first
// reach across the file reader's read-ahead. The library reader must give one item
// for each record it does not pass over, each the item that record was written from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "fuzz_support.h"
#include "library_arrangement.h"
#include "library_kinds.h"
#include "materials/library_file.h"
#include "materials/m_material_list.h"
#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"
#include "tests/support/temp_folder.h"

using namespace tessel;
using fuzzing::LibraryArrangement;
using fuzzing::LibraryKind;
using fuzzing::LibraryRecord;

namespace {

using Saver = LibraryWriteResult (mMaterialList::*)(const std::shared_ptr<FolderItem>&);

// The bytes the file reader reads ahead at a time.
constexpr std::int64_t kReadAhead = 64 * 1024;
// The most records taken from an input, well within what a library's count holds.
constexpr std::size_t kMostRecords = kLibraryCapacity / 2;
constexpr std::int64_t kMostWeight = fuzzing::kMemoryBudget / 8;

// A folder in memory where the machine has one: every library written is synced
// to the disk, which would make the run wait on it.
std::filesystem::path ScratchParent() {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code ignored;
  return std::filesystem::is_directory(memory, ignored) ? memory : std::filesystem::temp_directory_path();
}

// The files of a run, in a folder of this process's own.
struct Scratch {
  testing::TempFolder folder{ScratchParent()};
  std::shared_ptr<FolderItem> input = std::make_shared<FolderItem>(folder / "input");
  std::shared_ptr<FolderItem> written = std::make_shared<FolderItem>(folder / "written");
  std::shared_ptr<FolderItem> rewritten = std::make_shared<FolderItem>(folder / "rewritten");
  std::shared_ptr<FolderItem> known = std::make_shared<FolderItem>(folder / "known");
};

const Scratch& ScratchFiles() {
  static const Scratch scratch;
  fuzzing::Require(!scratch.folder.Path().empty());
  return scratch;
}

std::string Bytes(const FolderItem& file) { return testing::TempFolder::ReadFileAt(file.AbsolutePath()); }

void Put(const FolderItem& file, const std::string& bytes) {
  std::ofstream(file.AbsolutePath(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Fill(mMaterialList& list, const std::vector<Variant>& items) {
  for (const Variant& item : items) list.insert(list.getnumber(), item);
}

// The items' library, and the library of what that reads back as, are one file.
void RequireRewritesTheSame(const std::vector<Variant>& items, Saver save, const fuzzing::LibraryOpener& open) {
  const Scratch& files = ScratchFiles();
  mMaterialList list;
  Fill(list, items);
  fuzzing::Require((list.*save)(files.written).saved);
  mMaterialList back;
  Fill(back, open(files.written));
  fuzzing::Require(bool((back.*save)(files.rewritten)));
  fuzzing::Require(Bytes(*files.rewritten) == Bytes(*files.written));
}

void RequireAnyBytesRead(const std::shared_ptr<FolderItem>& file) {
  const LibraryKind& shapes = fuzzing::LibraryKindNumbered(0);
  RequireRewritesTheSame(shapes.open(file), &mMaterialList::SaveShapeLibraryToBinary, shapes.open);
  // Brushes are read back below, from records whose contents are known.
  for (const Variant& item : fuzzing::LibraryKindNumbered(1).open(file)) {
    const auto brush = item.As<mBrush>();
    fuzzing::Require(brush && brush->dab);
  }
  const LibraryKind& pictures = fuzzing::LibraryKindNumbered(2);
  RequireRewritesTheSame(pictures.open(file), &mMaterialList::SavePictureLibraryToBinary, pictures.open);
}

// The items of the records behind the library header (whatever its magic and count
// say), read one by one up to the first that cannot be read, each with the record
// the kind's writer writes for it alone. Items without a record are left out, and
// the ones after an eighth of the budget's worth of pictures: the library reader
// holds them all again, and the checks need records, not large pictures.
std::vector<LibraryRecord> InputRecords(const LibraryKind& kind, const std::string& library) {
  auto stream = BinaryStream::InMemory(library);
  stream->ReadPString();
  stream->ReadShort();
  std::vector<LibraryRecord> records;
  std::int64_t weight = 0;
  while (records.size() < kMostRecords && weight <= kMostWeight) {
    const std::int64_t from = stream->Position();
    const Variant item = kind.read(*stream);
    if (stream->ReadError() || stream->Position() == from) break;
    if (item.IsNil()) continue;
    LibraryRecord record = fuzzing::RecordOf(item, kind.write);
    if (record.bytes.empty()) continue;
    weight += kind.weight(item);
    records.push_back(std::move(record));
  }
  return records;
}

// Puts the kind's filler right behind the header so that the first record after
// it ends less than its length past the read-ahead: some of it is read with the
// first read-ahead, the rest with the next.
void PutAcrossReadAhead(const LibraryKind& kind, std::vector<LibraryRecord>& records, const std::string& afterLast,
                        std::uint8_t split) {
  const std::int64_t length = static_cast<std::int64_t>(records.empty() ? afterLast.size() : records[0].bytes.size());
  if (length < 2) return;
  // One byte to spare for a filler a byte short.
  const std::int64_t before = 1 + split % std::max<std::int64_t>(1, length - 2);
  const std::int64_t header = 1 + static_cast<std::int64_t>(kind.magic.size()) + 2;
  const std::vector<LibraryRecord> filler = kind.fill(kReadAhead - before - header);
  records.insert(records.begin(), filler.begin(), filler.end());
}

std::string LibraryFile(const LibraryKind& kind, const std::vector<LibraryRecord>& records,
                        const std::string& afterLast) {
  return fuzzing::BytesWritten([&](BinaryStream& stream) {
    stream.WritePString(kind.magic);
    stream.WriteShort(static_cast<std::int16_t>(records.size() - 1));
    for (const LibraryRecord& record : records) stream.Write(record.bytes);
    stream.Write(afterLast);
  });
}

void RequireReadsAsWritten(const LibraryArrangement& arrangement, const std::string& library) {
  const LibraryKind& kind = fuzzing::LibraryKindNumbered(arrangement.kind % 3);
  std::vector<LibraryRecord> records = InputRecords(kind, library);
  if (arrangement.Has(LibraryArrangement::kPassedOver))
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(arrangement.where % (records.size() + 1)),
                   kind.passedOver);
  const std::string afterLast = arrangement.Has(LibraryArrangement::kAfterLast) ? kind.sample.bytes : "";
  if (arrangement.Has(LibraryArrangement::kStraddling)) PutAcrossReadAhead(kind, records, afterLast, arrangement.split);

  const Scratch& files = ScratchFiles();
  Put(*files.known, LibraryFile(kind, records, afterLast));
  const std::vector<Variant> items = kind.open(files.known);
  std::size_t next = 0;
  for (const LibraryRecord& record : records) {
    if (record.passedOver) continue;
    fuzzing::Require(next < items.size() && kind.same(record, items[next]));
    ++next;
  }
  fuzzing::Require(next == items.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  const auto arrangement = LibraryArrangement::Of(data, size);
  const std::size_t skipped = std::min(size, LibraryArrangement::kBytes);
  const std::string library(reinterpret_cast<const char*>(data) + skipped, size - skipped);
  const Scratch& files = ScratchFiles();
  Put(*files.input, library);
  RequireAnyBytesRead(files.input);
  RequireReadsAsWritten(arrangement, library);
  return 0;
}
