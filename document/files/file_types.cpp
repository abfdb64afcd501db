/*
 * Builds one platform file type per row of a fixed table, stores it in the row's global pointer
 * and registers it; Release empties those same pointers.
 */
#include "document/files/file_types.h"

#include <array>

namespace tessel::FileTypes {
namespace {

// One file type: where its shared record is kept, and the values copied into it.
struct Row {
  std::shared_ptr<FileType>* property;
  const char* name;
  const char* extensions;
  const char* macType;
  const char* macCreator;
};

// The document type's extension has no leading dot; every image type's has one.
const std::array<Row, 9> kTypes{{
    {&pText, "text", "", "TEXT", "R*ch"},
    {&pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
    {&pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
    {&pImageJpeg2000, "image/jpeg2000", ".jp2", "????", "????"},
    {&pImagePict, "image/pict", ".pict;.pic;.pct", "????", "????"},
    {&pImagePng, "image/png", ".png", "PNGf", "prvw"},
    {&pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
    {&pImageXBmp, "image/x-bmp", ".bmp", "????", "????"},
    {&pTesselpicturefile, kDocumentTypeName, kDocumentExtension, "tspf", "tSv4"},
}};

}  // namespace

void Initialize() {
  for (const Row& row : kTypes) {
    // A row already filled is skipped, so a second Initialize registers nothing twice.
    if (*row.property) continue;
    auto type = std::make_shared<FileType>();
    type->Name = row.name;
    type->Extensions = row.extensions;
    type->MacType = row.macType;
    type->MacCreator = row.macCreator;
    RegisterFileType(type);
    *row.property = std::move(type);
  }
}

void Release() {
  // Resetting an empty pointer does nothing, so Release before Initialize is harmless.
  for (const Row& row : kTypes) row.property->reset();
}

}  // namespace tessel::FileTypes
