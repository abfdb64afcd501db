#include "materials/library_file.h"

#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/yield.h"

namespace tessel {

LibraryWriteResult WriteLibraryFile(const FolderItem& file, std::string_view magic, const std::vector<Variant>& items,
                                    const LibraryRecordWriter& write) {
  auto stream = file.CreateBinaryFile("");
  if (!stream) return {};
  stream->WritePString(magic);
  const std::int64_t countAt = stream->Position();
  stream->WriteShort(-1);

  // The count is known only once every record is written; it goes back in its
  // place at the end. Returning before Close drops the new file, so the old stays.
  std::int32_t records = 0;
  bool complete = true;
  for (const Variant& item : items) {
    if (write(item, *stream)) {
      if (++records > kLibraryCapacity) return {};
    } else {
      complete = false;
    }
    YieldToEventLoop();
  }
  const std::int64_t end = stream->Position();
  if (!stream->SetPosition(countAt)) return {};
  stream->WriteShort(static_cast<std::int16_t>(records - 1));
  if (!stream->SetPosition(end) || stream->WriteError() || !stream->Close()) return {};
  return {true, complete};
}

std::optional<std::vector<Variant>> ReadLibraryFile(const FolderItem& file, std::string_view magic,
                                                    const LibraryRecordReader& read) {
  auto stream = file.OpenAsBinaryFile();
  if (!stream) return std::nullopt;
  std::vector<Variant> items;
  if (stream->ReadPString() == magic) {
    const std::int32_t last = stream->ReadShort();
    // Nothing is reserved from the count: a damaged file may promise any number.
    for (std::int32_t i = 0; i <= last && !stream->ReadError() && !stream->EndOfFile(); ++i) {
      Variant item = read(*stream);
      if (stream->ReadError()) break;
      // A record of a kind this program does not know reads as nothing; the ones
      // after it are still good.
      if (!item.IsNil()) items.push_back(std::move(item));
      YieldToEventLoop();
    }
  }
  stream->Close();
  return items;
}

}  // namespace tessel
