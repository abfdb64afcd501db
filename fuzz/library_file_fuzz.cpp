// The library file reader over any bytes: the input, as a file, is opened as a
// shape library and as a brush library by the material list's openers, each into
// an empty list that stays unmodified, and as a picture library through the same
// frame. The shapes and pictures read are written as a library again, and that
// file reads back to what writes the same bytes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "brushes/m_brush.h"
#include "document/files/picture_records.h"
#include "fuzz_support.h"
#include "materials/library_file.h"
#include "materials/m_material_list.h"
#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"
#include "tests/support/temp_folder.h"

using namespace tessel;

namespace {

using Opener = std::function<void(mMaterialList&, const std::shared_ptr<FolderItem>&)>;
using Saver = LibraryWriteResult (mMaterialList::*)(const std::shared_ptr<FolderItem>&);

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
};

const Scratch& ScratchFiles() {
  static const Scratch scratch;
  fuzzing::Require(!scratch.folder.Path().empty());
  return scratch;
}

std::string Bytes(const FolderItem& file) { return testing::TempFolder::ReadFileAt(file.AbsolutePath()); }

// The program writes picture libraries but has no opener for them: the magic is
// the one its writer writes.
std::string PictureLibraryMagic() {
  mMaterialList empty;
  fuzzing::Require(empty.SavePictureLibraryToBinary(ScratchFiles().written).saved);
  return ScratchFiles().written->OpenAsBinaryFile()->ReadPString();
}

void OpenPictureLibrary(mMaterialList& list, const std::shared_ptr<FolderItem>& file) {
  static const std::string magic = PictureLibraryMagic();
  const auto pictures =
      ReadLibraryFile(*file, magic, [](BinaryStream& stream) { return Variant(Files::OpenPictureFromBinary(stream)); });
  if (pictures)
    for (const Variant& picture : *pictures) list.insert(list.getnumber(), picture);
}

// The list's library, and the library of what that reads back as, are one file.
void RequireRewritesTheSame(mMaterialList& list, Saver save, const Opener& open) {
  const Scratch& files = ScratchFiles();
  fuzzing::Require((list.*save)(files.written).saved);
  mMaterialList back;
  open(back, files.written);
  fuzzing::Require(bool((back.*save)(files.rewritten)));
  fuzzing::Require(Bytes(*files.rewritten) == Bytes(*files.written));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Setup();
  const Scratch& files = ScratchFiles();
  std::ofstream(files.input->AbsolutePath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const Opener openShapes = &mMaterialList::OpenShapeLibraryFromBinary;
  mMaterialList shapes;
  openShapes(shapes, files.input);
  fuzzing::Require(!shapes.getmodified());
  RequireRewritesTheSame(shapes, &mMaterialList::SaveShapeLibraryToBinary, openShapes);

  // A brush glued from a record may fit the budget once but not twice, so brushes
  // are not read back; each is whole.
  mMaterialList brushes;
  brushes.OpenBrushLibraryFromBinary(files.input);
  fuzzing::Require(!brushes.getmodified());
  for (std::int32_t i = 0; i < brushes.getnumber(); ++i) {
    const auto brush = brushes.getnobject(i).As<mBrush>();
    fuzzing::Require(brush && brush->dab);
  }

  mMaterialList pictures;
  OpenPictureLibrary(pictures, files.input);
  RequireRewritesTheSame(pictures, &mMaterialList::SavePictureLibraryToBinary, OpenPictureLibrary);
  return 0;
}
