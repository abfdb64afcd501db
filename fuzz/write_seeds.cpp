// Writes the seed corpus of every fuzz target, one folder per target under the
// folder named on the command line: valid records, documents and library files
// made by the program itself, and inputs that once broke a target's promise, kept
// as found.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "document/files/brush_records.h"
#include "document/files/document_file.h"
#include "document/files/picture_records.h"
#include "document/files/shape_records.h"
#include "fuzz_support.h"
#include "library_arrangement.h"
#include "materials/m_material_list.h"
#include "platform/files/folder_item.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/rect_shape.h"
#include "platform/shapes/round_rect_shape.h"
#include "refused_brush.h"
#include "tests/support/temp_folder.h"

using namespace tessel;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& folder, const std::string& name, const std::function<void(BinaryStream&)>& fill) {
  fs::create_directories(folder);
  auto stream = BinaryStream::InMemory();
  fill(*stream);
  std::ofstream(folder / name, std::ios::binary) << stream->Data();
}

std::shared_ptr<Picture> Noisy(int w, int h) {
  auto p = Picture::New(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->SetPixel(x, y, Color(x * 37, y * 53, (x * y) % 2 ? 200 : 0));
  return p;
}

std::shared_ptr<Picture> Solid(int w, int h, Color c) {
  auto p = Picture::New(w, h);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, w, h);
  return p;
}

void AddLayer(TesselPicture& doc, bool noisy) {
  auto layer = mLayer::New(doc.getwidth(), doc.getheight(), 16);
  if (noisy) layer->GetGraphics().DrawPicture(*Noisy(doc.getwidth(), doc.getheight()), 0, 0);
  layer->theMask->GetGraphics().ForeColor = Color(0, 0, 0);
  layer->theMask->GetGraphics().FillRect(0, 0, 2, 2);
  doc.layers.push_back(layer);
  doc.SelectLayer(doc.getnumoflayers());
  doc.MakeLayerIcon();
  doc.SelectLayer(0);
}

void Documents(const fs::path& folder) {
  Write(folder, "plain", [](BinaryStream& s) { TesselPicture(3, 2, 72, "ab").SaveToBinary(s); });
  Write(folder, "layers", [](BinaryStream& s) {
    TesselPicture doc(6, 4, 300, "Untitled");
    doc.GetCanvas()->GetGraphics().DrawPicture(*Noisy(6, 4), 0, 0);
    AddLayer(doc, false);
    AddLayer(doc, true);
    doc.SaveToBinary(s);
  });
}

void Pictures(const fs::path& folder) {
  // The first byte picks the reader: 0 plain, 1 run-length, 2 strict run-length.
  auto with = [&](const std::string& name, std::uint8_t reader, const std::function<void(BinaryStream&)>& fill) {
    Write(folder, name, [&](BinaryStream& s) {
      s.WriteUInt8(reader);
      fill(s);
    });
  };
  with("plain-1x1", 0, [](BinaryStream& s) { Files::SavePictureToBinary(*Solid(1, 1, Color(255, 128, 1)), s); });
  with("plain-noisy", 0, [](BinaryStream& s) { Files::SavePictureToBinary(*Noisy(8, 6), s); });
  with("runs-solid", 1,
       [](BinaryStream& s) { Files::SavePictureToBinaryCompressed(*Solid(64, 48, Color(0, 0, 255)), s); });
  with("runs-noisy", 2, [](BinaryStream& s) { Files::SavePictureToBinaryCompressed(*Noisy(8, 6), s); });
}

Variant Figure() {
  auto figure = std::make_shared<FigureShape>();
  for (int order = 0; order <= 2; ++order) {
    auto curve = std::make_shared<CurveShape>();
    curve->Order = order;
    curve->Segments = 8;
    curve->X = -12, curve->Y = 3, curve->X2 = 40, curve->Y2 = 20;
    curve->ControlX(0) = 10, curve->ControlY(0) = -5, curve->ControlX(1) = 30, curve->ControlY(1) = 25;
    figure->Append(curve);
  }
  return figure;
}

Variant Polygon() {
  auto polygon = std::make_shared<mPolygon>();
  polygon->AddPoint(0, 0);
  polygon->AddPoint(30, 5);
  polygon->AddPoint(10, 25);
  return polygon;
}

template <class Box>
Variant MakeBox(double w, double h, double rotation = 0) {
  auto box = std::make_shared<Box>();
  box->Width = w, box->Height = h, box->Rotation = rotation;
  return box;
}

// One shape of every kind a shape record holds.
std::vector<std::pair<const char*, Variant>> NamedShapes() {
  return {
      {"figure", Figure()},
      {"polygon", Polygon()},
      {"oval", MakeBox<OvalShape>(40, 30, 2)},
      {"roundrect", MakeBox<RoundRectShape>(12, 34)},
      {"rect", MakeBox<RectShape>(5, 6)},
  };
}

void Shapes(const fs::path& folder) {
  for (const auto& named : NamedShapes())
    Write(folder, named.first, [&](BinaryStream& s) { Files::SaveShapeToBinary(named.second, s); });
}

std::shared_ptr<mBrush> DefaultBrush() {
  auto brush = std::make_shared<mBrush>();
  brush->Setxy(-3, 5);
  return brush;
}

// A brush glued at a few pixels, where a library holds several: the library target
// reads each brush of its input three times, and the default one's 100 x 100 glue
// would make up most of its runs' time.
std::shared_ptr<mBrush> SmallBrush() {
  auto brush = std::make_shared<mBrush>();
  brush->Make(MakeBox<RectShape>(4, 3), Noisy(4, 3), Solid(2, 2, Color(128, 128, 128)), Solid(1, 1, Color(0, 0, 0)));
  brush->Setxy(-3, 5);
  return brush;
}

std::shared_ptr<mBrush> PicturesBrush() {
  auto brush = std::make_shared<mBrush>();
  brush->Make(Polygon(), Noisy(5, 4), Solid(3, 3, Color(128, 128, 128)), Solid(2, 2, Color(0, 0, 0)));
  return brush;
}

void Brushes(const fs::path& folder) {
  Write(folder, "default", [](BinaryStream& s) { Files::SaveBrushToBinary(*DefaultBrush(), s); });
  Write(folder, "pictures", [](BinaryStream& s) { Files::SaveBrushToBinary(*PicturesBrush(), s); });
  Write(folder, "too-large", [](BinaryStream& s) { s.Write(fuzzing::RefusedBrushRecord()); });
  // A figure of no curves, so the brush keeps its default disc, with pictures that
  // fit the budget only without the disc's gluing: once read, but not read back.
  Write(folder, "found-figure-without-curves", [](BinaryStream& s) {
    using namespace std::string_literals;
    s.Write(
        "\x00\x00\xe3\x00\x63\xff\x00\x00\xff\xd0\x60\x00\x00\x64\x00\x00"
        "\x00\x63\x00\x63\xff\x00\x00\x27\x00\x00\x00\x60\x4f\x00\xe1\xd0"
        "\x00\x00\x10\x00\x63\x00\x63\x00\x00\x63\x00\x00\x00\x00\x2b\x00"
        "\x27\x10\xff\xfd\x00\x05\x24"s);
  });
}

using LibrarySaver = LibraryWriteResult (mMaterialList::*)(const std::shared_ptr<FolderItem>&);

// The library file the list of items makes, written through scratch.
std::string Library(const std::vector<Variant>& items, LibrarySaver save, const std::shared_ptr<FolderItem>& scratch) {
  mMaterialList list;
  for (const Variant& item : items) list.insert(list.getnumber(), item);
  (list.*save)(scratch);
  return testing::TempFolder::ReadFileAt(scratch->AbsolutePath());
}

// The library of three items with the middle one's record replaced by other bytes:
// where that record lies shows in the libraries of the first one and of the first two.
std::string WithMiddleRecord(const Variant& first, const Variant& middle, const Variant& last, LibrarySaver save,
                             const std::shared_ptr<FolderItem>& scratch, const std::string& replacement) {
  const std::size_t from = Library({first}, save, scratch).size();
  const std::size_t to = Library({first, middle}, save, scratch).size();
  return Library({first, middle, last}, save, scratch).replace(from, to - from, replacement);
}

// A small library of each kind, and each with a record in the middle that the
// reader passes over: a shape of a kind the program does not know, a brush whose
// pictures do not fit the budget, a picture of no pixels. Each goes after the
// arrangement of the library the target writes from its records: one to pass over
// before the second record and one after the last, or the first record across the
// read-ahead.
void Libraries(const fs::path& folder) {
  fs::create_directories(folder);
  const auto scratch = std::make_shared<FolderItem>((folder / "scratch").string());
  using Arrangement = fuzzing::LibraryArrangement;
  auto write = [&](const std::string& name, const Arrangement& arrangement, const std::string& bytes) {
    Write(folder, name, [&](BinaryStream& s) { s.Write(arrangement.Bytes() + bytes); });
  };
  // The kinds are numbered 0 shapes, 1 brushes, 2 pictures.
  auto passingOver = [](std::uint8_t kind) {
    return Arrangement{kind, Arrangement::kPassedOver | Arrangement::kAfterLast, 1, 0};
  };
  auto straddling = [](std::uint8_t kind) { return Arrangement{kind, Arrangement::kStraddling, 0, 3}; };
  std::vector<Variant> shapes;
  for (const auto& named : NamedShapes()) shapes.push_back(named.second);
  write("shapes", passingOver(0), Library(shapes, &mMaterialList::SaveShapeLibraryToBinary, scratch));
  write("shapes-unknown-kind-between", straddling(0),
        WithMiddleRecord(shapes[4], shapes[4], shapes[2], &mMaterialList::SaveShapeLibraryToBinary, scratch,
                         fuzzing::BytesWritten([](BinaryStream& s) { s.WriteShort(7); })));

  write("brushes", passingOver(1),
        Library({SmallBrush(), PicturesBrush()}, &mMaterialList::SaveBrushLibraryToBinary, scratch));
  write("brushes-too-large-between", straddling(1),
        WithMiddleRecord(SmallBrush(), SmallBrush(), PicturesBrush(), &mMaterialList::SaveBrushLibraryToBinary, scratch,
                         fuzzing::RefusedBrushRecord()));

  write("pictures", passingOver(2),
        Library({Noisy(8, 6), Solid(3, 2, Color(9, 8, 7))}, &mMaterialList::SavePictureLibraryToBinary, scratch));
  write(
      "pictures-empty-between", straddling(2),
      WithMiddleRecord(Noisy(4, 3), Noisy(2, 2), Solid(1, 1, Color(255, 0, 0)),
                       &mMaterialList::SavePictureLibraryToBinary, scratch, fuzzing::BytesWritten([](BinaryStream& s) {
                         s.WriteShort(-1);
                         s.WriteShort(-1);
                       })));
  fs::remove(folder / "scratch");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  fuzzing::Setup();
  const fs::path root = argv[1];
  Documents(root / "document_fuzz");
  Pictures(root / "picture_records_fuzz");
  Shapes(root / "shape_record_fuzz");
  Brushes(root / "brush_record_fuzz");
  Libraries(root / "library_file_fuzz");
  return 0;
}
