#pragma once
// The three kinds of library file as the library fuzz target writes them itself:
// each kind's magic, record reader and writer, the program's reader of the whole
// file, how an item read is told to be the one written, and the records the target
// puts among the input's.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "document/files/brush_records.h"
#include "document/files/picture_records.h"
#include "document/files/shape_records.h"
#include "fuzz_support.h"
#include "materials/library_file.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/shapes/rect_shape.h"
#include "refused_brush.h"
#include "same_brush.h"

namespace tessel::fuzzing {

// A record the target writes into a library: its bytes, whether the library
// reader passes over it or gives an item, and the item it was written from where
// that is more than its bytes tell (nil for the target's own fillers).
struct LibraryRecord {
  std::string bytes;
  bool passedOver = false;
  Variant item;
};

using LibraryOpener = std::function<std::vector<Variant>(const std::shared_ptr<FolderItem>&)>;

struct LibraryKind {
  std::string magic;
  LibraryRecordReader read;
  LibraryRecordWriter write;
  // The items the program's reader of the whole file gives.
  LibraryOpener open;
  // Whether an item the library reader gave is the one its record was written from.
  std::function<bool(const LibraryRecord&, const Variant&)> same;
  // Records of bytes bytes in all, or one byte fewer where the kind's records have
  // no odd lengths; bytes is far more than any record's fixed part.
  std::function<std::vector<LibraryRecord>(std::int64_t bytes)> fill;
  // Picture memory an item holds, so the records taken from an input stay within
  // the budget.
  std::function<std::int64_t(const Variant&)> weight;
  LibraryRecord passedOver;
  // A record of one item, to stand after the last.
  LibraryRecord sample;
};

// The record the kind's writer writes for the item alone; empty bytes when it
// writes none.
inline LibraryRecord RecordOf(const Variant& item, const LibraryRecordWriter& write) {
  return {BytesWritten([&](BinaryStream& stream) { write(item, stream); }), false, item};
}

// A record of the target's own, known by its bytes alone.
inline LibraryRecord ReadRecord(std::string bytes) { return {std::move(bytes), false, {}}; }
inline LibraryRecord PassedOverRecord(std::string bytes) { return {std::move(bytes), true, {}}; }

namespace library_kinds {

inline constexpr const char* kPicturesMagic = "tesselpicturesfile";

template <void (mMaterialList::*Open)(const std::shared_ptr<FolderItem>&)>
std::vector<Variant> ThroughList(const std::shared_ptr<FolderItem>& file) {
  mMaterialList list;
  (list.*Open)(file);
  Require(!list.getmodified());
  std::vector<Variant> items;
  for (std::int32_t i = 0; i < list.getnumber(); ++i) items.push_back(list.getnobject(i));
  return items;
}

// A shape or picture read from a record is the one written when it writes that
// record again: the record is all of either that a library keeps.
inline auto WritesTheRecord(LibraryRecordWriter write) {
  return
      [write](const LibraryRecord& record, const Variant& item) { return RecordOf(item, write).bytes == record.bytes; };
}

inline std::int64_t NoWeight(const Variant&) { return 0; }

inline bool WriteBrush(const Variant& item, BinaryStream& stream) {
  auto brush = item.As<mBrush>();
  return brush && Files::SaveBrushToBinary(*brush, stream);
}

inline bool WritePicture(const Variant& item, BinaryStream& stream) {
  auto picture = item.As<Picture>();
  return picture && Files::SavePictureToBinary(*picture, stream);
}

inline std::int64_t PictureBytes(const std::shared_ptr<Picture>& picture) {
  return picture ? 4 * std::int64_t(picture->Width()) * picture->Height() : 0;
}

inline std::int64_t BrushWeight(const Variant& item) {
  auto brush = item.As<mBrush>();
  return PictureBytes(brush->GetColor()) + PictureBytes(brush->GetTransparency()) + PictureBytes(brush->GetTexture()) +
         PictureBytes(brush->dab);
}

// A shape of a kind the program does not know: only its tag, read as nothing.
inline LibraryRecord UnknownShape() { return PassedOverRecord({0, 7}); }

// A polygon of (bytes - 4) / 2 coordinates, an even number, and a shape of an
// unknown kind where two bytes are left.
inline std::vector<LibraryRecord> ShapeFill(std::int64_t bytes) {
  std::int64_t coordinates = (bytes - 4) / 2;
  const bool unknownToo = coordinates % 2 != 0;
  if (unknownToo) --coordinates;
  BigEndianBytes polygon;
  polygon.Short(1);
  polygon.Short(static_cast<std::int32_t>(coordinates));
  for (std::int64_t i = 0; i < coordinates; ++i) polygon.Short(static_cast<std::int32_t>(i * 37 % 500));
  std::vector<LibraryRecord> records{ReadRecord(std::move(polygon.bytes))};
  if (unknownToo) records.push_back(UnknownShape());
  return records;
}

// A picture of no pixels: its header alone, read as nothing.
inline LibraryRecord EmptyPicture() { return PassedOverRecord(std::string(4, '\xff')); }

// A picture one pixel high, 3 bytes a pixel after a header of 4, and up to two
// empty pictures of 4 bytes for the rest.
inline std::vector<LibraryRecord> PictureFill(std::int64_t bytes) {
  std::vector<LibraryRecord> records;
  while ((bytes - 4) % 3 != 0) {
    records.push_back(EmptyPicture());
    bytes -= 4;
  }
  const std::int64_t width = (bytes - 4) / 3;
  BigEndianBytes row;
  row.Short(static_cast<std::int32_t>(width - 1));
  row.Short(0);
  for (std::int64_t x = 0; x < width; ++x) row.bytes += {char(x), char(x >> 8), char(7)};
  records.insert(records.begin(), ReadRecord(std::move(row.bytes)));
  return records;
}

inline std::vector<LibraryRecord> BrushFill(std::int64_t bytes) {
  return {PassedOverRecord(RefusedBrushFiller(bytes))};
}

inline LibraryKind Shapes() {
  auto rect = std::make_shared<RectShape>();
  rect->Width = 5, rect->Height = 6;
  return {"tesselshapesfile",
          Files::OpenShapeFromBinary,
          Files::SaveShapeToBinary,
          ThroughList<&mMaterialList::OpenShapeLibraryFromBinary>,
          WritesTheRecord(Files::SaveShapeToBinary),
          ShapeFill,
          NoWeight,
          UnknownShape(),
          RecordOf(rect, Files::SaveShapeToBinary)};
}

inline LibraryKind Brushes() {
  auto brush = std::make_shared<mBrush>();
  brush->Setxy(4, -9);
  return {"tesselbrushesfile",
          [](BinaryStream& stream) { return Variant(Files::OpenBrushFromBinary(stream)); },
          WriteBrush,
          ThroughList<&mMaterialList::OpenBrushLibraryFromBinary>,
          [](const LibraryRecord& record, const Variant& item) {
            auto written = record.item.As<mBrush>();
            auto read = item.As<mBrush>();
            return written && read && SameBrush(*read, *written);
          },
          BrushFill,
          BrushWeight,
          PassedOverRecord(RefusedBrushRecord()),
          RecordOf(brush, WriteBrush)};
}

// The program has no reader of picture libraries in a list; the frame's own reader
// with the picture record reader is the one it would use.
inline std::vector<Variant> OpenPictureLibrary(const std::shared_ptr<FolderItem>& file) {
  const auto pictures = ReadLibraryFile(
      *file, kPicturesMagic, [](BinaryStream& stream) { return Variant(Files::OpenPictureFromBinary(stream)); });
  return pictures.value_or(std::vector<Variant>{});
}

inline LibraryKind Pictures() {
  return {kPicturesMagic,
          [](BinaryStream& stream) { return Variant(Files::OpenPictureFromBinary(stream)); },
          WritePicture,
          OpenPictureLibrary,
          WritesTheRecord(WritePicture),
          PictureFill,
          NoWeight,
          EmptyPicture(),
          RecordOf(Picture::New(1, 1), WritePicture)};
}

}  // namespace library_kinds

// 0 shapes, 1 brushes, 2 pictures.
inline const LibraryKind& LibraryKindNumbered(int number) {
  static const std::vector<LibraryKind> kinds{library_kinds::Shapes(), library_kinds::Brushes(),
                                              library_kinds::Pictures()};
  return kinds.at(static_cast<std::size_t>(number));
}

}  // namespace tessel::fuzzing
