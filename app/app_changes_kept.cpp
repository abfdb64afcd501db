// The open pictures with changes, written as the program ends for want of memory.

#include <string>

#include "app/app.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"

namespace tessel {
namespace {

// Of a picture's name, what a file name holds: no "/" (it would make a path), no
// leading "." (it would hide the file), and short enough for the moment and a number
// to follow within the file system's bound, cut between characters.
std::string FileNameOf(std::string name) {
  constexpr std::size_t kLongest = 100;
  for (char& c : name)
    if (c == '/' || c == '\0') c = '-';
  if (name.size() > kLongest) {
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  if (name.empty() || name.front() == '.') name.insert(0, "Untitled");
  return name;
}

// A file in folder that is not there yet: the name and the moment, then a number
// where that file is there already.
std::shared_ptr<FolderItem> NewFile(const FolderItem& folder, const std::string& base) {
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    auto file = folder.Child(base + (n > 1 ? " " + std::to_string(n) : std::string()) + ".tsf");
    if (!file) return nullptr;
    if (!file->Exists()) return file;
  }
  return nullptr;
}

}  // namespace

void App::KeepChangedPictures(const FolderItem* folder, std::string_view stamp, ChangesKept& kept) {
  std::size_t open = thePictures.size();
  // The document window's drawing picture, kept last while a mask layer is recorded,
  // is not one of the user's pictures.
  if (open > 0 && DrawingToLayer()) --open;
  for (std::size_t i = 0; i < open; ++i) {
    TesselPicture* picture = thePictures[i].get();
    if (picture == nullptr || !picture->getmodified()) continue;
    ++kept.changed;
    if (folder == nullptr) continue;
    const auto file = NewFile(*folder, FileNameOf(picture->getname()) + " " + std::string(stamp));
    if (file && Files::WriteDocumentFile(*picture, *file)) ++kept.written;
  }
}

}  // namespace tessel
