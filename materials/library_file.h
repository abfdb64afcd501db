#pragma once
// The frame shared by the shape, brush and picture library files: a magic, the
// last index as a signed 16-bit integer, then one record per item.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/variant.h"

namespace tessel {

class BinaryStream;
class FolderItem;

// The most records a library holds: its last index is a signed 16-bit integer.
inline constexpr std::int32_t kLibraryCapacity = 32768;

// Writes the record of one item and answers true; writes nothing and answers false
// for an item that has no record.
using LibraryRecordWriter = std::function<bool(const Variant& item, BinaryStream& stream)>;
// Reads one record; nil when it gives no item.
using LibraryRecordReader = std::function<Variant(BinaryStream& stream)>;

struct LibraryWriteResult {
  bool saved = false;     // the file now holds the library
  bool complete = false;  // and every item is in it
  explicit operator bool() const { return saved && complete; }
};

// Writes items as a library file: only the items that have a record, counted as
// they are written, so the file always reads back. More records than a library
// holds, or a failed write, leave the file as it was (saved false).
LibraryWriteResult WriteLibraryFile(const FolderItem& file, std::string_view magic, const std::vector<Variant>& items,
                                    const LibraryRecordWriter& write);

// The items of a library file, in order: nothing when the file cannot be opened;
// none when its magic is another; else the records up to the last index, the end of
// the file or a read error, whichever comes first. A record that reads as nothing
// (one of a kind this program does not know) is passed over.
std::optional<std::vector<Variant>> ReadLibraryFile(const FolderItem& file, std::string_view magic,
                                                    const LibraryRecordReader& read);

}  // namespace tessel
