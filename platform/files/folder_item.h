#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/pixel_rect.h"
#include "platform/runtime/object.h"

namespace tessel {

class BinaryStream;
class Picture;
class TextInputStream;
class TextOutputStream;

// A file or folder by its path, whether or not it exists yet.
//
// Every write (SaveAsPicture, SaveAsJPEG, the streams of CreateBinaryFile and
// CreateTextFile) goes to a temporary file beside the target and replaces the target
// only when complete, so a failed save leaves the old file whole and says so.
class FolderItem : public Object {
 public:
  // The item at path, made absolute against the working folder and cleaned.
  explicit FolderItem(std::string_view path);

  // The full path; an existing folder's ends in "/", so a name can follow it.
  std::string AbsolutePath() const;
  // The last part of the path.
  std::string Name() const;
  // The name as shown to a person: without its last extension ("cat.tsf" shows
  // "cat"); a folder's name as it is.
  std::string DisplayName() const;

  bool Exists() const;
  bool Directory() const;

  // The folder that holds this item; empty for the root.
  std::shared_ptr<FolderItem> Parent() const;
  // The item of that name in this folder, existing or not; empty when this is not an
  // existing folder or the name is not a plain name ("", ".", "..", or with a "/").
  std::shared_ptr<FolderItem> Child(std::string_view name) const;
  // The folder's visible entries (names starting with "." left out), counted and
  // listed afresh by Count(), from 1 to Count() in the order of NaturalLess by name
  // ("0099" before "00100"). Item gives empty outside that range.
  int Count() const;
  std::shared_ptr<FolderItem> Item(int index) const;

  // Makes this folder; true when it exists afterwards.
  bool CreateAsFolder() const;
  // Makes this file, empty, unless something of its name is there already: true when
  // this call made it. Of several programs that ask for one name at once, one has it.
  bool CreateNewFile() const;
  // Takes this file away; true when it is gone.
  bool Delete() const;

  // The image in the file, its format decided from the content (whatever the
  // extension), as a new picture; empty for a missing, damaged or non-image file
  // and for an image over the picture size limit or larger than the memory that
  // can be had, which is refused before its pixels are read.
  std::shared_ptr<Picture> OpenAsPicture() const;
  // The size the image in the file declares, read from its header without
  // decoding it; empty for a file the platform does not read as an image.
  std::optional<PixelSize> ImageSize() const;
  // The image scaled down to fit side x side pixels (as it is when it fits), decoded
  // at that size where the format allows, so a large image costs little; empty as
  // for OpenAsPicture.
  std::shared_ptr<Picture> OpenAsThumbnail(int side) const;
  // Writes the picture (without its mask) in the platform's default format, PNG, or
  // in another that the platform writes ("jpeg", "bmp", "tiff"...). A resolution of
  // 1 to 65535 dots per inch is stored in the file as its density; any other leaves
  // the writer's own.
  bool SaveAsPicture(const Picture& picture, std::string_view format = "png", int dotsPerInch = 0) const;
  bool SaveAsJPEG(const Picture& picture) const;

  // A new file for writing, replacing any old one when the stream is closed; empty
  // when the file cannot be made. The file type name is kept as inert data.
  std::shared_ptr<BinaryStream> CreateBinaryFile(std::string_view fileType = {}) const;
  // The file for reading; empty when it cannot be opened.
  std::shared_ptr<BinaryStream> OpenAsBinaryFile() const;
  std::shared_ptr<TextOutputStream> CreateTextFile() const;
  std::shared_ptr<TextInputStream> OpenAsTextFile() const;

 private:
  std::string path_;  // absolute, cleaned, no trailing "/" (but the root "/")
  mutable std::vector<std::string> entries_;
  mutable bool listed_ = false;
};

// The item at path: relative to the application's folder (an empty path is that
// folder itself), or absolute. Empty when the folder that would hold it does not exist.
std::shared_ptr<FolderItem> GetFolderItem(std::string_view path);

}  // namespace tessel
