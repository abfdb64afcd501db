// Library records and folder pictures that declare huge contents in a few bytes,
// read in a child process whose address space may grow by a stated bound only
// (kHostileBound, 512 MB): each is refused before anything of that size is made,
// or is read, and drawn as a thumbnail, within the bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brushes/m_brush.h"
#include "graphics/shape_rasterising.h"
#include "list_fixtures.h"
#include "materials/m_material_list.h"
#include "platform/shapes/object_2d.h"
#include "support/hostile_files.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// An oval of 16000 x 16000 pixels as a shape record: its silhouette would be 1 GB.
const std::string kHugeOval = Short(2) + Short(16000) + Short(16000) + Short(0);

// A run-length record of 16000 x 16000 pixels in one run: 1 GB in 11 bytes.
const std::string kHugePicture = Short(15999) + Short(15999) + std::string(3, '\x80') + Long(16000u * 16000u);

TEST(HostileLibraries, ABrushRecordOfHugePicturesIsRefused) {
  TempFolder dir;
  // 65 bytes that would take about 17 GB.
  const std::string huge = kHugeOval + kHugePicture + kHugePicture + kHugePicture + Short(0) + Short(0);
  // A 2 x 1 rectangle of one-pixel pictures at (-3, 5).
  const std::string onePixel = Short(0) + Short(0) + std::string(3, '\x40') + Long(1);
  const std::string small = Short(4) + Short(2) + Short(1) + onePixel + onePixel + onePixel + Short(-3) + Short(5);
  dir.WriteFile("brushes", PString("tesselbrushesfile") + Short(0) + huge);
  EXPECT_LT(dir.ReadFile("brushes").size(), 70u);
  // The refused brush is passed over as a whole: the one after it is read.
  dir.WriteFile("then a small one", PString("tesselbrushesfile") + Short(1) + huge + small);
  for (const char* name : {"brushes", "then a small one"}) {
    SCOPED_TRACE(name);
    auto file = Item(dir, name);
    const bool followed = std::string(name) != "brushes";
    EXPECT_EQ(RunWithinTheBound([file, followed](ScriptedResponder&) {
                mMaterialList list;
                list.OpenBrushLibraryFromBinary(file);
                if (list.getnumber() != (followed ? 1 : 0)) return "read " + std::to_string(list.getnumber());
                const auto brush = followed ? list.getnobject(0).As<mBrush>() : nullptr;
                if (followed && (!brush || brush->x != -3 || brush->y != 5 || brush->dab->Width() != 2))
                  return std::string("not the small brush");
                return std::string();
              }),
              "");
  }
}

TEST(HostileLibraries, AHugeShapeIsReadAndDrawnAtThumbnailSizeButNotTakenByABrush) {
  TempFolder dir;
  dir.WriteFile("shapes", PString("tesselshapesfile") + Short(0) + kHugeOval);
  EXPECT_LT(dir.ReadFile("shapes").size(), 30u);
  auto file = Item(dir, "shapes");
  EXPECT_EQ(RunWithinTheBound([file](ScriptedResponder&) {
              mMaterialList list;
              list.OpenShapeLibraryFromBinary(file);
              if (list.getnumber() != 1) return std::string("the shape was not read");
              const Variant shape = list.getobject();
              auto thumbnail = Globals::MakeAThumbnailFromShape(shape, 100);
              if (!thumbnail || thumbnail->Width() != 100 || thumbnail->Height() != 100)
                return std::string("no 100 x 100 thumbnail");
              // The middle of the oval is filled, its corner is not.
              if (thumbnail->Pixel(50, 50) != Color(0, 0, 0) || thumbnail->Pixel(2, 2) != Color(255, 255, 255))
                return std::string("the thumbnail does not show the oval");
              mBrush brush;
              brush.ChangeShape(shape);
              if (brush.GetShape().As<Object2D>() == shape.As<Object2D>()) return std::string("the brush took it");
              return std::string();
            }),
            "");
}

TEST(HostileLibraries, AFolderPictureDeclaringAHugeSizeCostsOnlyItsThumbnail) {
  TempFolder dir;
  dir.WriteFile("0001", JpegDeclaring(FolderItem(dir / "scratch"), 16000, 16000));
  std::filesystem::remove(dir.Path() / "scratch");
  auto folder = Item(dir, "");
  EXPECT_EQ(CountWithinTheBound([folder](ScriptedResponder&) {
              mMaterialList list;
              list.loadfolderofpictures(folder);
              if (list.getnumber() != 1) return std::string("the picture file was not listed");
              auto thumbnail = list.getobject().As<FolderItem>()->OpenAsThumbnail(100);
              if (!thumbnail || thumbnail->Width() != 100 || thumbnail->Height() != 100)
                return std::string("no 100 x 100 thumbnail");
              return std::string();
            }),
            "");
}

}  // namespace
}  // namespace tessel
