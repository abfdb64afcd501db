// Makes the program's own pictures and starter materials beside the executable:
//   Resources/  the button icons and the backdrop
//   Colors/, Gradients/, Textures/  starter material pictures
//   Shapes/TesselShapes  the starter shape library
// Run by the build with the folder of the executable as its one argument.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/bundle_pictures.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "resources/cloud_backdrop.h"
#include "resources/icon_drawings.h"
#include "resources/starter_materials.h"

namespace tessel::resources {
namespace {

// Writes everything into one root folder and counts what it could not write.
class ResourceMaker {
 public:
  explicit ResourceMaker(const FolderItem& root) : root_(root) {}

  int failures() const { return failures_; }

  void MakeBundlePictures() {
    auto folder = Folder(std::string(kResourcesFolderName));
    if (!folder) return;
    for (const BundlePictureFile& entry : BundlePictureFiles()) {
      auto file = folder->Child(entry.file);
      if (entry.file.ends_with(".jpg")) {
        auto backdrop = MakeCloudBackdrop(entry.width, entry.height);
        if (!backdrop || !file || !file->SaveAsJPEG(*backdrop)) Fail("cannot write " + std::string(entry.file));
        continue;
      }
      const IconDrawing* icon = FindIconDrawing(entry.file);
      if (!icon) {
        Fail("no drawing for " + std::string(entry.file));
        continue;
      }
      auto picture = DrawIcon(*icon, entry.width, entry.height);
      if (!picture || !file || !file->SaveAsPicture(*picture)) Fail("cannot write " + std::string(entry.file));
    }
  }

  // The pictures go in under the numbered names of a folder export.
  void MakeMaterialFolder(const std::string& name, const std::vector<std::shared_ptr<Picture>>& pictures) {
    auto folder = Folder(name);
    if (!folder) return;
    mMaterialList list;
    for (const auto& picture : pictures) {
      if (!picture) Fail("cannot make a picture for " + name);
      list.append(picture);
    }
    if (!list.saveall("pict", folder)) Fail("cannot write the pictures of " + name);
  }

  void MakeShapeLibrary() {
    auto folder = Folder("Shapes");
    if (!folder) return;
    mMaterialList list;
    for (const Variant& shape : StarterShapes()) list.append(shape);
    if (!list.SaveShapeLibraryToBinary(folder->Child("TesselShapes"))) Fail("cannot write Shapes/TesselShapes");
  }

 private:
  void Fail(const std::string& what) {
    std::fprintf(stderr, "make_resources: %s\n", what.c_str());
    ++failures_;
  }

  std::shared_ptr<FolderItem> Folder(const std::string& name) {
    auto folder = root_.Child(name);
    if (!folder || !folder->CreateAsFolder()) {
      Fail("cannot make the folder " + name);
      return nullptr;
    }
    return folder;
  }

  const FolderItem& root_;
  int failures_ = 0;
};

}  // namespace
}  // namespace tessel::resources

int main(int argc, char** argv) {
  using namespace tessel;
  using namespace tessel::resources;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_resources FOLDER\n");
    return 2;
  }
  const FolderItem root(argv[1]);
  if (!root.CreateAsFolder()) {
    std::fprintf(stderr, "make_resources: no folder %s\n", argv[1]);
    return 1;
  }
  ResourceMaker maker(root);
  maker.MakeBundlePictures();
  maker.MakeMaterialFolder("Colors", StarterColors());
  maker.MakeMaterialFolder("Gradients", StarterGradients());
  maker.MakeMaterialFolder("Textures", StarterTextures());
  maker.MakeShapeLibrary();
  return maker.failures() == 0 ? 0 : 1;
}
