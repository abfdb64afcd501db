#include "app/bundle_pictures.h"

#include <array>
#include <string_view>

#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

#define TESSEL_BUNDLE_PICTURE_ROW(name, file, width, height) BundlePictureFile{#name, file, width, height},
constexpr auto kFiles = std::to_array<BundlePictureFile>({TESSEL_BUNDLE_PICTURES(TESSEL_BUNDLE_PICTURE_ROW)});
#undef TESSEL_BUNDLE_PICTURE_ROW

// The slot of an accessor, found by its name when the program is compiled: a name
// missing from the table does not compile.
consteval std::size_t Slot(std::string_view name) {
  for (std::size_t i = 0; i < kFiles.size(); ++i)
    if (kFiles[i].name == name) return i;
  throw "no bundle picture of that name";
}

std::array<std::shared_ptr<Picture>, kFiles.size()>& Slots() {
  static std::array<std::shared_ptr<Picture>, kFiles.size()> slots;
  return slots;
}

}  // namespace

std::span<const BundlePictureFile> BundlePictureFiles() { return kFiles; }

namespace Bundle {

std::shared_ptr<Picture> Load(std::size_t i) {
  if (i >= kFiles.size()) return nullptr;
  auto& slot = Slots()[i];
  if (slot) return slot;
  auto folder = ApplicationFolder()->Child(kResourcesFolderName);
  if (!folder || !folder->Directory()) return nullptr;
  // Child gives an item for every plain name in an existing folder; a missing file
  // then simply opens as no picture.
  if (auto file = folder->Child(kFiles[i].file)) slot = file->OpenAsPicture();
  return slot;
}

void ForgetForTesting() { Slots().fill(nullptr); }

#define TESSEL_BUNDLE_ACCESSOR(name, file, width, height) \
  std::shared_ptr<Picture> name() { return Load(Slot(#name)); }
TESSEL_BUNDLE_PICTURES(TESSEL_BUNDLE_ACCESSOR)
#undef TESSEL_BUNDLE_ACCESSOR

}  // namespace Bundle
}  // namespace tessel
