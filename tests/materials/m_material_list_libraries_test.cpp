/*
 * Exercises the binary libraries of a material list: shape, picture and brush libraries are
 * written, read back and compared field by field. Each file starts with a length-prefixed name and
 * a two-byte count, followed by one tagged record per item. The tests hand-build damaged files
 * from big-endian shorts made by Short, to check that reading stops at what can be parsed. They
 * also check that any save leaving an item out reports failure and keeps the modified mark, and
 * that a failed write leaves an existing file untouched. The ExpectDamagedFilesRead helper runs a
 * list of byte strings through either reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brushes/m_brush.h"
#include "brushes/m_polygon.h"
#include "brushes/material_kinds.h"
#include "document/files/picture_records.h"
#include "list_fixtures.h"
#include "materials/m_material_list.h"
#include "platform/files/binary_stream.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/vector_shapes.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::ExpectLoadsBehindTheItems;
using testing::FillWithColours;
using testing::Item;
using testing::TempFolder;

// Three curves of orders 0, 1 and 2 with differing coordinates; control points are set on all
// three, though only those within a curve's order are compared after reading.
std::shared_ptr<FigureShape> Figure() {
  auto figure = std::make_shared<FigureShape>();
  for (int order = 0; order <= 2; ++order) {
    auto curve = std::make_shared<CurveShape>();
    curve->Order = order;
    curve->X = -3 + order;
    curve->Y = 4;
    curve->X2 = 20;
    curve->Y2 = 30 + order;
    curve->ControlX(0) = 7;
    curve->ControlY(0) = 8;
    curve->ControlX(1) = 9;
    curve->ControlY(1) = 10;
    figure->Append(curve);
  }
  return figure;
}

std::shared_ptr<mPolygon> Polygon() {
  auto p = std::make_shared<mPolygon>();
  p->AddPoint(0, 0);
  p->AddPoint(10, 0);
  p->AddPoint(5, 8);
  p->SetValues();
  return p;
}

template <class T>
std::shared_ptr<T> Box(double w, double h) {
  auto shape = std::make_shared<T>();
  shape->Width = w;
  shape->Height = h;
  return shape;
}

// One of every kind of shape a shape library holds.
void FillWithShapes(mMaterialList& list) {
  list.append(Variant(Figure()));
  list.append(Variant(Polygon()));
  auto oval = Box<OvalShape>(40, 20);
  // A rotation, so that the oval's third field is checked as well.
  oval->Rotation = 2;
  list.append(Variant(oval));
  list.append(Variant(Box<RoundRectShape>(30, 10)));
  list.append(Variant(Box<RectShape>(12, 34)));
}

TEST(MaterialListLibraries, AnEmptyShapeLibraryIsNineteenBytes) {
  TempFolder dir;
  mMaterialList list;
  // The mark is set first, so the test can see that a successful save clears it.
  list.setmodified(true);
  EXPECT_TRUE(list.SaveShapeLibraryToBinary(Item(dir, "lib")));
  EXPECT_FALSE(list.getmodified());
  // The file is one length byte, the 16 characters of the name and the two-byte count field, 19
  // bytes in all.
  EXPECT_EQ(dir.ReadFile("lib"), std::string("\x10tesselshapesfile\xFF\xFF", 19));
  list.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  EXPECT_EQ(list.getnumber(), 0);
  EXPECT_FALSE(list.getmodified());
}

TEST(MaterialListLibraries, EveryShapeKindRoundTrips) {
  TempFolder dir;
  mMaterialList list;
  FillWithShapes(list);
  ASSERT_EQ(list.getnumber(), 5);
  EXPECT_TRUE(list.SaveShapeLibraryToBinary(Item(dir, "lib")));
  EXPECT_FALSE(list.getmodified());

  mMaterialList back;
  back.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  ASSERT_EQ(back.getnumber(), 5);
  EXPECT_FALSE(back.getmodified());
  EXPECT_EQ(back.getstate(4), 0);

  auto figure = back.getnobject(0).As<FigureShape>();
  ASSERT_TRUE(figure);
  ASSERT_EQ(figure->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    auto want = Figure()->Item(i), got = figure->Item(i);
    EXPECT_EQ(got->Order, want->Order);
    EXPECT_EQ(got->X, want->X);
    EXPECT_EQ(got->Y2, want->Y2);
    // Control points are compared only up to the curve's order, since a lower-order curve need not
    // keep them.
    if (want->Order > 0) {
      EXPECT_EQ(got->ControlX(0), 7);
    }
    if (want->Order > 1) {
      EXPECT_EQ(got->ControlY(1), 10);
    }
  }
  auto polygon = back.getnobject(1).As<mPolygon>();
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->points, Polygon()->points);
  auto oval = back.getnobject(2).As<OvalShape>();
  ASSERT_TRUE(oval);
  EXPECT_EQ(oval->Width, 40);
  EXPECT_EQ(oval->Height, 20);
  EXPECT_EQ(oval->Rotation, 2);
  auto round = back.getnobject(3).As<RoundRectShape>();
  ASSERT_TRUE(round);
  EXPECT_EQ(round->Width, 30);
  auto rect = back.getnobject(4).As<RectShape>();
  ASSERT_TRUE(rect);
  // A plain rectangle must not come back as a rounded one.
  EXPECT_FALSE(back.getnobject(4).Is<RoundRectShape>());
  EXPECT_EQ(rect->Height, 34);
}

TEST(MaterialListLibraries, ShapesWithoutARecordAreLeftOutAndKeepTheMark) {
  TempFolder dir;
  mMaterialList list;
  // Inserted at 0 so that the first item is the one left out.
  list.insert(0, Variant(Picture::New(8, 6)));  // a shape brush's picture shape
  list.append(Variant(Box<RectShape>(12, 34)));
  // A figure with no curves has no record, like the picture before it.
  list.append(Variant(std::make_shared<FigureShape>()));  // no curves
  EXPECT_FALSE(list.SaveShapeLibraryToBinary(Item(dir, "lib")));
  EXPECT_TRUE(list.getmodified());

  mMaterialList back;
  back.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  // Only the rectangle was written.
  ASSERT_EQ(back.getnumber(), 1);
  EXPECT_TRUE(back.getnobject(0).Is<RectShape>());
}

TEST(MaterialListLibraries, ReadingAfterTheItemsOfAList) {
  TempFolder dir;
  mMaterialList shapes;
  FillWithShapes(shapes);
  shapes.SaveShapeLibraryToBinary(Item(dir, "lib"));

  ExpectLoadsBehindTheItems([&](mMaterialList& l) { l.OpenShapeLibraryFromBinary(Item(dir, "lib")); }, 5);
  mMaterialList list;
  FillWithColours(list, 2);
  // A file that is not there, or no file at all: nothing, the flag included.
  list.OpenShapeLibraryFromBinary(Item(dir, "missing"));
  list.OpenShapeLibraryFromBinary(nullptr);
  EXPECT_EQ(list.getnumber(), 2);
  EXPECT_FALSE(list.getmodified());
}

TEST(MaterialListLibraries, AFailedWriteKeepsTheFileAndTheMark) {
  TempFolder dir;
  dir.WriteFile("lib", "old");
  mMaterialList list;
  FillWithShapes(list);
  EXPECT_FALSE(list.SaveShapeLibraryToBinary(Item(dir, "no/such/lib")));
  EXPECT_FALSE(list.SaveShapeLibraryToBinary(nullptr));
  EXPECT_TRUE(list.getmodified());

  // More shapes than a library holds: the old file stays.
  for (int i = 0; i < 32768; ++i) list.append(Variant(Box<RectShape>(1, 1)));
  EXPECT_FALSE(list.SaveShapeLibraryToBinary(Item(dir, "lib")));
  EXPECT_EQ(dir.ReadFile("lib"), "old");
  EXPECT_TRUE(list.getmodified());
}

TEST(MaterialListLibraries, AWriteCutShortByAFileSizeLimitKeepsTheFileAndTheMark) {
  TempFolder dir;
  mMaterialList old;
  FillWithShapes(old);
  ASSERT_TRUE(old.SaveShapeLibraryToBinary(Item(dir, "lib")));
  const std::string before = dir.ReadFile("lib");
  // 300 rectangles make a library of 1819 bytes; the limit cuts off its last ten.
  mMaterialList list;
  for (int i = 0; i < 300; ++i) list.append(Variant(Box<RectShape>(i + 1, 1)));
  // The limit is set in a child process, so the test process keeps writing normally; the child
  // returns a text naming every check that failed, or an empty one.
  const std::string report = testing::RunInChild([&] {
    testing::LimitFileSize(1809);
    std::string wrong;
    if (list.SaveShapeLibraryToBinary(Item(dir, "lib")).saved) wrong += "reported as saved; ";
    if (!list.getmodified()) wrong += "the list lost its mark; ";
    return wrong;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(dir.ReadFile("lib"), before);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  // Only the old library is left in the folder, with no leftover from the cut write.
  EXPECT_EQ(files, 1);  // no temporary file is left
}

// Two bytes of v, high byte first; a negative v such as -4 gives 0xFF then 0xFC.
std::string Short(int v) { return {char((v >> 8) & 0xFF), char(v & 0xFF)}; }

struct DamagedFile {
  std::string name;
  std::string bytes;
  int read;  // the items read from it
};

// Each file read into an empty list gives its items without a crash, and leaves the
// list unmodified.
void ExpectDamagedFilesRead(void (mMaterialList::*open)(const std::shared_ptr<FolderItem>&),
                            const std::vector<DamagedFile>& files) {
  TempFolder dir;
  for (const DamagedFile& file : files) {
    SCOPED_TRACE(file.name);
    dir.WriteFile("damaged", file.bytes);
    mMaterialList list;
    (list.*open)(Item(dir, "damaged"));
    EXPECT_EQ(list.getnumber(), file.read);
    EXPECT_FALSE(list.getmodified());
  }
}

TEST(MaterialListLibraries, DamagedShapeLibrariesGiveWhatCanBeRead) {
  const std::string magic = "\x10tesselshapesfile";
  // A rectangle record is its tag 4, width and height; an oval record is its tag 2, width, height
  // and rotation.
  const std::string rect = Short(4) + Short(12) + Short(34);
  const std::string oval = Short(2) + Short(40) + Short(20) + Short(0);
  // The count field holds one less than the number of records: Short(1) is followed by two
  // records, so "whole" reads 2, and "unknown tag between" reads 2 of its 3 records.
  ExpectDamagedFilesRead(&mMaterialList::OpenShapeLibraryFromBinary,
                         {
                             {"whole", magic + Short(1) + rect + oval, 2},
                             {"truncated in the second record", magic + Short(1) + rect + oval.substr(0, 5), 1},
                             {"truncated in the first record", magic + Short(1) + rect.substr(0, 3), 0},
                             {"huge count", magic + Short(32767) + rect + oval, 2},
                             // A tag of another kind is a record of its own that gives nothing.
                             {"unknown tag between", magic + Short(2) + rect + Short(7) + oval, 2},
                             {"unknown tag first", magic + Short(1) + Short(5) + rect, 1},
                             {"polygon of a huge size", magic + Short(0) + Short(1) + Short(32766) + Short(1), 0},
                             {"negative count", magic + Short(-4) + rect, 0},
                             {"nothing after the magic", magic, 0},
                             {"a brush library", "\x11tesselbrushesfile" + Short(0) + rect, 0},
                         });
}

// The kind and fields of a shape read from a library, for the kinds the cases below
// hold.
std::string Described(const Variant& shape) {
  // Fields are printed as whole numbers, so fractions are dropped.
  auto number = [](double v) { return std::to_string(static_cast<int>(v)); };
  if (auto oval = shape.As<OvalShape>())
    return "oval " + number(oval->Width) + "x" + number(oval->Height) + " turned " + number(oval->Rotation);
  if (auto rect = shape.As<RectShape>()) return "rect " + number(rect->Width) + "x" + number(rect->Height);
  if (auto polygon = shape.As<mPolygon>()) {
    std::string text = "polygon";
    // The text starts from the second entry of points, which is how the expected strings below are
    // written.
    for (std::size_t i = 1; i < polygon->points.size(); ++i) text += " " + std::to_string(polygon->points[i]);
    return text;
  }
  return "another kind";
}

TEST(MaterialListLibraries, ARefusedPolygonTakesItsOwnBytesAndNoMore) {
  const std::string magic = "\x10tesselshapesfile";
  const std::string rect = Short(4) + Short(12) + Short(34);
  const std::string oval = Short(2) + Short(40) + Short(20) + Short(1);
  // A polygon record: tag 1, the value count 6, then three x, y pairs.
  const std::string triangle = Short(1) + Short(6) + Short(0) + Short(0) + Short(10) + Short(0) + Short(5) + Short(8);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      // Its value is read with it, though it looks like the tag of a rectangle.
      {"a polygon of one value",
       magic + Short(3) + rect + Short(1) + Short(1) + Short(4) + triangle + oval,
       {"rect 12x34", "polygon 0 0 10 0 5 8", "oval 40x20 turned 1"}},
      // Its points would run past the end of the file: the records that follow are
      // its own bytes, and none of them is taken for a record of its own.
      {"a polygon of more points than the file holds",
       magic + Short(3) + rect + Short(1) + Short(100) + triangle + oval,
       {"rect 12x34"}},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("lib", c.bytes);
    mMaterialList list;
    list.OpenShapeLibraryFromBinary(Item(dir, "lib"));
    std::vector<std::string> read;
    for (int i = 0; i < list.getnumber(); ++i) read.push_back(Described(list.getnobject(i)));
    EXPECT_EQ(read, c.read);
  }
}

TEST(MaterialListLibraries, PictureLibraryHoldsPicturesAndPictureFiles) {
  TempFolder dir;
  auto red = Picture::New(3, 2);
  // A single coloured pixel, checked after the round trip.
  red->SetPixel(2, 1, Color(255, 0, 0));
  auto blue = Picture::New(2, 2);
  blue->SetPixel(0, 0, Color(0, 0, 255));
  Item(dir, "blue.png")->SaveAsPicture(*blue);

  mMaterialList list;
  list.append(Variant(red));
  // Adds blue.png as a FolderItem, which the library writes as a picture record.
  list.loadfolderofpictures(Item(dir, ""));
  ASSERT_EQ(list.getnumber(), 2);
  list.setmodified(true);
  EXPECT_TRUE(list.SavePictureLibraryToBinary(Item(dir, "lib")));
  EXPECT_FALSE(list.getmodified());

  auto in = Item(dir, "lib")->OpenAsBinaryFile();
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadPString(), "tesselpicturesfile");
  // Count 1 for two pictures, following the same last-index rule as the shape library.
  EXPECT_EQ(in->ReadShort(), 1);
  auto first = Files::OpenPictureFromBinary(*in);
  auto second = Files::OpenPictureFromBinary(*in);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Pixel(2, 1), Color(255, 0, 0));
  EXPECT_EQ(second->Pixel(0, 0), Color(0, 0, 255));
  EXPECT_EQ(second->Width(), 2);
  // Nothing follows the two picture records.
  EXPECT_TRUE(in->EndOfFile());

  // A colour has no picture record: left out, and the list stays modified.
  list.append(Variant(Color(1, 2, 3)));
  // The two pictures are still written, but the save reports failure.
  EXPECT_FALSE(list.SavePictureLibraryToBinary(Item(dir, "lib")));
  EXPECT_TRUE(list.getmodified());
}

TEST(MaterialListLibraries, FourFramePicturesOfAFolderAreBrushes) {
  TempFolder dir;
  // A 400-pixel-wide picture splits into four frames of 100; the one 402 pixels wide does not
  // split evenly, and only one brush is made.
  Item(dir, "a")->SaveAsPicture(*Picture::New(400, 10));
  Item(dir, "b")->SaveAsPicture(*Picture::New(402, 10));
  dir.WriteFile("c", "no picture");
  mMaterialList list;
  list.openfolder(MaterialKinds::kBrush, Item(dir, ""));
  ASSERT_EQ(list.getnumber(), 1);
  auto brush = list.getnobject(0).As<mBrush>();
  ASSERT_TRUE(brush);
  ASSERT_TRUE(brush->dab);
  EXPECT_EQ(brush->dab->Width(), 100);
  EXPECT_EQ(brush->dab->Height(), 10);
  EXPECT_FALSE(list.getmodified());
  ExpectLoadsBehindTheItems([&](mMaterialList& l) { l.openfolder(MaterialKinds::kBrush, Item(dir, "")); }, 1);
}

// A small brush with a vector shape, placed at (x, y).
std::shared_ptr<mBrush> SmallBrush(Color colour, int x, int y) {
  auto brush = std::make_shared<mBrush>();
  // The brush takes a 12 by 8 oval, the width checked on its dab after reading.
  brush->ChangeShape(Variant(Box<OvalShape>(12, 8)));
  brush->ChangeColor(Variant(colour));
  brush->Setxy(x, y);
  return brush;
}

TEST(MaterialListLibraries, BrushLibraryRoundTripsAndIsNoShapeLibrary) {
  TempFolder dir;
  mMaterialList list;
  list.append(Variant(SmallBrush(Color(0, 0, 255), -3, 5)));
  list.append(Variant(SmallBrush(Color(0, 255, 0), 7, 9)));
  EXPECT_TRUE(list.SaveBrushLibraryToBinary(Item(dir, "lib")));
  EXPECT_FALSE(list.getmodified());
  // 1 length byte, 17 name characters and a count of 1 for two brushes make the 20-byte header.
  EXPECT_EQ(dir.ReadFile("lib").substr(0, 20), std::string("\x11tesselbrushesfile") + Short(1));

  mMaterialList back;
  back.OpenBrushLibraryFromBinary(Item(dir, "lib"));
  ASSERT_EQ(back.getnumber(), 2);
  auto first = back.getnobject(0).As<mBrush>();
  ASSERT_TRUE(first && first->dab);
  EXPECT_EQ(first->x, -3);
  EXPECT_EQ(first->y, 5);
  EXPECT_EQ(first->dab->Width(), 12);
  EXPECT_EQ(first->dab->Pixel(6, 4), Color(0, 0, 255));
  EXPECT_EQ(back.getnobject(1).As<mBrush>()->x, 7);
  EXPECT_FALSE(back.getmodified());

  // Read as a shape library, a brush library adds nothing; the flag follows the
  // loader's rule.
  mMaterialList shapes;
  // A fresh list stays unmodified when nothing is added.
  shapes.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  EXPECT_EQ(shapes.getnumber(), 0);
  EXPECT_FALSE(shapes.getmodified());
  shapes.append(Variant(Box<RectShape>(1, 1)));
  // The same read on a list that already holds an item sets the mark.
  shapes.OpenShapeLibraryFromBinary(Item(dir, "lib"));
  EXPECT_EQ(shapes.getnumber(), 1);
  EXPECT_TRUE(shapes.getmodified());

  // Items that are not brushes, or brushes whose picture shape has no record, are
  // left out and keep the mark.
  auto pictureShaped = SmallBrush(Color(255, 0, 0), 0, 0);
  // A picture shape has no record, so this brush cannot be written.
  pictureShaped->ChangeShape(Variant(Picture::New(8, 6)));
  list.append(Variant(pictureShaped));
  list.append(Variant(Color(1, 2, 3)));
  EXPECT_FALSE(list.SaveBrushLibraryToBinary(Item(dir, "lib")));
  EXPECT_TRUE(list.getmodified());
  mMaterialList two;
  two.OpenBrushLibraryFromBinary(Item(dir, "lib"));
  // The two original brushes are still written in full.
  EXPECT_EQ(two.getnumber(), 2);
}

TEST(MaterialListLibraries, DamagedBrushLibrariesGiveWhatCanBeRead) {
  TempFolder dir;
  mMaterialList list;
  for (int i = 0; i < 3; ++i) list.append(Variant(SmallBrush(Color(0, 0, 255), i, 0)));
  list.SaveBrushLibraryToBinary(Item(dir, "lib"));
  const std::string whole = dir.ReadFile("lib");
  // The same 20-byte header as checked above.
  const std::size_t header = 20;
  // The three brushes differ only in x, so each record has the same length, a third of what
  // follows the header.
  const std::size_t record = (whole.size() - header) / 3;
  // Each brush record here starts with its oval shape.
  const std::size_t kOvalRecord = 8;  // tag, width, height, rotation
  ExpectDamagedFilesRead(
      &mMaterialList::OpenBrushLibraryFromBinary,
      {
          {"whole", whole, 3},
          {"cut inside the third record", whole.substr(0, header + 2 * record + record / 2), 2},
          {"cut inside the first record", whole.substr(0, header + 5), 0},
          {"huge count", whole.substr(0, 18) + Short(32767) + whole.substr(header), 3},
          {"negative count", whole.substr(0, 18) + Short(-2) + whole.substr(header), 0},
          // A shape of an unknown kind is its tag alone: the brush keeps the default oval.
          {"a shape of an unknown kind in the second record",
           whole.substr(0, header + record) + Short(9) + whole.substr(header + record + kOvalRecord), 3},
          // A colour picture claiming 32768 x 32768 pixels: refused before allocating.
          {"huge picture", whole.substr(0, header + 8) + Short(32767) + Short(32767) + whole.substr(header + 12), 0},
      });
}

TEST(MaterialListLibraries, AppendKeepsBrushesThemselves) {
  mMaterialList list;
  auto brush = std::make_shared<mBrush>();
  list.append(Variant(brush));
  ASSERT_EQ(list.getnumber(), 1);
  // The list holds the same shared brush, not a copy, so later changes to it show through the
  // list.
  EXPECT_EQ(list.getobject().As<mBrush>(), brush);
  brush->Setxy(5, 6);
  EXPECT_EQ(list.getobject().As<mBrush>()->x, 5);
}

}  // namespace
}  // namespace tessel
