/*
 * Checks that FileTypes::Initialize makes nine file-type records with the listed name, extensions,
 * Mac type and creator. Each record must be found again by name, and a second Initialize keeps the
 * same document record.
 */
#include "document/files/file_types.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(FileTypes, NineRecordsAreMadeAndRegisteredOnce) {
  FileTypes::Initialize();
  struct Row {
    std::shared_ptr<FileType> type;
    const char *name, *extensions, *macType, *macCreator;
  };
  const Row rows[] = {
      {FileTypes::pText, "text", "", "TEXT", "R*ch"},
      {FileTypes::pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
      {FileTypes::pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
      {FileTypes::pImageJpeg2000, "image/jpeg2000", ".jp2", "????", "????"},
      {FileTypes::pImagePict, "image/pict", ".pict;.pic;.pct", "????", "????"},
      {FileTypes::pImagePng, "image/png", ".png", "PNGf", "prvw"},
      {FileTypes::pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
      {FileTypes::pImageXBmp, "image/x-bmp", ".bmp", "????", "????"},
      {FileTypes::pTesselpicturefile, "tesselpicturefile", "tsf", "tspf", "tSv4"},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(row.type) << row.name;
    EXPECT_EQ(row.type->Name, row.name);
    EXPECT_EQ(row.type->Extensions, row.extensions);
    EXPECT_EQ(row.type->MacType, row.macType);
    EXPECT_EQ(row.type->MacCreator, row.macCreator);
    // FindFileType must return the very object, not an equal one.
    EXPECT_EQ(FindFileType(row.name), row.type);
  }
  const auto document = FileTypes::pTesselpicturefile;
  // A second Initialize must not replace the records; the document type is the same object
  // afterwards.
  FileTypes::Initialize();
  EXPECT_EQ(FileTypes::pTesselpicturefile, document);
}

}  // namespace
}  // namespace tessel
