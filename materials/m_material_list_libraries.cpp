// Library files of a material list: shapes, brushes and pictures.
#include "document/files/brush_records.h"
#include "document/files/picture_records.h"
#include "document/files/shape_records.h"
#include "materials/library_file.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

constexpr const char* kShapesMagic = "tesselshapesfile";
constexpr const char* kBrushesMagic = "tesselbrushesfile";
constexpr const char* kPicturesMagic = "tesselpicturesfile";

bool WriteShape(const Variant& item, BinaryStream& stream) { return Files::SaveShapeToBinary(item, stream); }

// Only brushes have a brush record.
bool WriteBrush(const Variant& item, BinaryStream& stream) {
  auto brush = item.As<mBrush>();
  return brush && Files::SaveBrushToBinary(*brush, stream);
}

Variant ReadBrush(BinaryStream& stream) { return Variant(Files::OpenBrushFromBinary(stream)); }

// A picture item is written as it is; a picture file as the picture it opens as.
bool WritePicture(const Variant& item, BinaryStream& stream) {
  auto picture = item.As<Picture>();
  if (auto file = item.As<FolderItem>()) picture = file->OpenAsPicture();
  return picture && Files::SavePictureToBinary(*picture, stream);
}

}  // namespace

// The writers and readers of every library differ only in magic and records.
LibraryWriteResult mMaterialList::writelibrary(const std::shared_ptr<FolderItem>& file, const char* magic,
                                               const LibraryRecordWriter& write) {
  if (!file) return {};
  const LibraryWriteResult result = WriteLibraryFile(*file, magic, list, write);
  if (result) modified = false;
  return result;
}

void mMaterialList::readlibrary(const std::shared_ptr<FolderItem>& file, const char* magic,
                                const LibraryRecordReader& read) {
  if (!file) return;
  const bool hadItems = getnumber() > 0;
  const auto items = ReadLibraryFile(*file, magic, read);
  if (!items) return;
  // Room for all first: the records are added all together or not at all.
  list.reserve(list.size() + items->size());
  state.reserve(state.size() + items->size());
  for (const Variant& item : *items) add(item);
  modified = hadItems;
}

LibraryWriteResult mMaterialList::SaveShapeLibraryToBinary(const std::shared_ptr<FolderItem>& file) {
  return writelibrary(file, kShapesMagic, WriteShape);
}

void mMaterialList::OpenShapeLibraryFromBinary(const std::shared_ptr<FolderItem>& file) {
  readlibrary(file, kShapesMagic, Files::OpenShapeFromBinary);
}

LibraryWriteResult mMaterialList::SaveBrushLibraryToBinary(const std::shared_ptr<FolderItem>& file) {
  return writelibrary(file, kBrushesMagic, WriteBrush);
}

void mMaterialList::OpenBrushLibraryFromBinary(const std::shared_ptr<FolderItem>& file) {
  readlibrary(file, kBrushesMagic, ReadBrush);
}

LibraryWriteResult mMaterialList::SavePictureLibraryToBinary(const std::shared_ptr<FolderItem>& file) {
  return writelibrary(file, kPicturesMagic, WritePicture);
}

}  // namespace tessel
