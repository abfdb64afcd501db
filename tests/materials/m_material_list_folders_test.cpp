/*
 * Exercises how a material list is written out as a folder of numbered files and read back from
 * folders of pictures or polygons, and when each operation sets or clears the list's modified
 * mark. Exports name each item by its index through NumberedName, write pictures in a chosen
 * format and polygons as polygon files, and skip items that have no file form. Imports add only
 * the matching files of the folder itself, in the folder's order. Each test builds its own
 * temporary folder and list, so nothing is shared between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "brushes/m_polygon.h"
#include "brushes/material_kinds.h"
#include "list_fixtures.h"
#include "materials/m_material_list.h"
#include "materials/numbered_name.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::ExpectLoadsBehindTheItems;
using testing::FillWithColours;
using testing::Item;
using testing::TempFolder;

// A solid picture of w by h pixels filled with c, 8 by 6 unless told otherwise.
std::shared_ptr<Picture> Flat(Color c, int w = 8, int h = 6) {
  auto p = Picture::New(w, h);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, w, h);
  return p;
}

// The names in the folder, in the folder's order.
std::vector<std::string> Names(const TempFolder& dir) {
  // FolderItem counts its children from 1, so the loop runs from 1 to Count inclusive.
  FolderItem folder(dir.Path().string());
  std::vector<std::string> names;
  for (int i = 1, n = folder.Count(); i <= n; ++i) names.push_back(folder.Item(i)->Name());
  return names;
}

// The colour of pixel (0, 0) of the image file name, or white when it opens as none.
Color FileColour(const TempFolder& dir, const std::string& name) {
  // A missing file, a folder and a white picture all come back as white here, so callers that need
  // to tell them apart check the name or Directory instead.
  auto p = Item(dir, name)->OpenAsPicture();
  return p ? p->Pixel(0, 0) : Color(255, 255, 255);
}

// The same three points on every call, so the points of two separately built triangles compare
// equal.
std::shared_ptr<mPolygon> Triangle() {
  auto p = std::make_shared<mPolygon>();
  p->AddPoint(0, 0);
  p->AddPoint(10, 0);
  p->AddPoint(5, 8);
  p->SetValues();
  return p;
}

TEST(MaterialListFolders, NumberedNames) {
  // The name is "00" followed by index + 1, padded to at least two digits: index 8 gives 9, so
  // "0009"; index 99 gives 100, so "00100".
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0001"},   {8, "0009"},    {9, "0010"},     {11, "0012"},      {98, "0099"},
      {99, "00100"}, {998, "00999"}, {999, "001000"}, {9999, "0010000"},
  };
  for (const auto& [index, name] : cases) EXPECT_EQ(NumberedName(index), name) << index;
}

TEST(MaterialListFolders, ExportNamesEveryItemByItsNumber) {
  // 100 items reach the first five-character name, "00100", which must still come last in the
  // folder's order.
  for (int count : {12, 100}) {
    SCOPED_TRACE(count);
    TempFolder dir;
    mMaterialList list;
    // A 1 by 1 picture whose red channel is its index, so every file can be told apart by its
    // first pixel.
    for (int i = 0; i < count; ++i) list.append(Variant(Flat(Color(i, 0, 0), 1, 1)));
    EXPECT_TRUE(list.saveall("pict", Item(dir, "")));
    // An export in which every item was written clears the mark.
    EXPECT_FALSE(list.getmodified());
    const auto names = Names(dir);
    ASSERT_EQ(names.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(names[i], NumberedName(i));
    EXPECT_EQ(names.back(), count == 12 ? "0012" : "00100");
    // "pict" is the platform's default picture format, lossless: the pixels come back.
    EXPECT_EQ(FileColour(dir, NumberedName(count - 1)), Color(count - 1, 0, 0));
  }
}

TEST(MaterialListFolders, ItemsWithoutAFileKeepTheirNumber) {
  TempFolder dir;
  mMaterialList list;
  list.append(Variant(Flat(Color(0, 0, 255))));
  // A colour has no file form, so its number, "0002", is skipped and not given to the next item.
  list.append(Variant(Color(1, 2, 3)));
  list.append(Variant(Flat(Color(255, 0, 0))));
  list.append(Variant(Triangle()));
  // JPEG is lossy, so this test only checks that the picture opens, not its pixels.
  EXPECT_TRUE(list.saveall("jpeg", Item(dir, "")));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"0001", "0003", "0004"}));
  EXPECT_TRUE(Item(dir, "0001")->OpenAsPicture());
  mPolygon back;
  EXPECT_TRUE(back.OpenFromFile(*Item(dir, "0004")));
  EXPECT_EQ(back.points, Triangle()->points);
  // A colour left out is not a failure: the export still succeeds and clears the mark.
  EXPECT_FALSE(list.getmodified());
}

TEST(MaterialListFolders, UnknownFormatWritesPolygonsButNoPicturesAndKeepsTheMark) {
  TempFolder dir;
  mMaterialList list;
  list.append(Variant(Flat(Color(0, 0, 255))));
  list.append(Variant(Triangle()));
  // With a format it cannot write, the picture is left out while the polygon is still written as
  // "0002", and the export reports failure.
  EXPECT_FALSE(list.saveall("gif", Item(dir, "")));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"0002"});
  EXPECT_TRUE(list.getmodified());
}

TEST(MaterialListFolders, SaveToAChosenFolderOrCancel) {
  TempFolder dir;
  mMaterialList list;
  list.append(Variant(Flat(Color(0, 0, 255))));

  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  // A null answer stands for a cancelled dialog: nothing is written and the mark stays.
  script->AnswerFileDialog(nullptr);
  EXPECT_FALSE(list.savealltofolder("jpeg"));
  EXPECT_TRUE(Names(dir).empty());
  EXPECT_TRUE(list.getmodified());

  // The next dialog chooses the temporary folder itself.
  script->AnswerFileDialog(Item(dir, ""));
  EXPECT_TRUE(list.savealltofolder("jpeg"));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"0001"});
  EXPECT_FALSE(list.getmodified());
  // Both calls asked through a dialog; the second one was a folder chooser.
  ASSERT_EQ(script->FileDialogs().size(), 2u);
  EXPECT_EQ(script->FileDialogs()[1].Kind, FileDialogKind::SelectFolder);
}

// Two images, a text file and a subfolder.
void MakeMaterialFolder(const TempFolder& dir) {
  // b.png is written before a.png, so the import order a then b comes from the folder's order and
  // not from the order of writing.
  Item(dir, "b.png")->SaveAsPicture(*Flat(Color(255, 0, 0)));
  Item(dir, "a.png")->SaveAsPicture(*Flat(Color(0, 0, 255)));
  dir.WriteFile("notes.txt", "no picture here\n");
  std::filesystem::create_directory(dir.Path() / "sub");
  // A picture inside a subfolder, which the import must not reach.
  Item(dir, "sub/c.png")->SaveAsPicture(*Flat(Color(0, 255, 0)));
}

TEST(MaterialListFolders, ImportAddsThePictureFilesOfTheFolder) {
  TempFolder dir;
  MakeMaterialFolder(dir);

  mMaterialList fresh;
  // Only a.png and b.png count; the text file and the subfolder are left out.
  fresh.loadfolderofpictures(Item(dir, ""));
  ASSERT_EQ(fresh.getnumber(), 2);
  EXPECT_EQ(fresh.getnobject(0).As<FolderItem>()->Name(), "a.png");
  EXPECT_EQ(fresh.getnobject(1).As<FolderItem>()->Name(), "b.png");
  EXPECT_EQ(fresh.getstate(1), 0);
  EXPECT_FALSE(fresh.getmodified());

  ExpectLoadsBehindTheItems([&](mMaterialList& l) { l.loadfolderofpictures(Item(dir, "")); }, 2);
  mMaterialList three;
  FillWithColours(three, 3);
  // No folder: nothing at all, the flag included.
  three.loadfolderofpictures(nullptr);
  three.openfolder(MaterialKinds::kPolygon, nullptr);
  EXPECT_EQ(three.getnumber(), 3);
  EXPECT_FALSE(three.getmodified());
}

// More files than decoding threads, pictures of distinct colours between files that
// are no pictures: the list holds exactly the pictures, in the folder's order.
TEST(MaterialListFolders, ImportOfAManyFileFolderKeepsTheFolderOrder) {
  TempFolder dir;
  std::vector<std::string> pictures;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "f" + std::to_string(100 + i);
    // Every third name starting from i = 1 is a text file, 13 in all, leaving 27 pictures.
    if (i % 3 == 1) {
      dir.WriteFile(name, "no picture here\n");
    } else {
      Item(dir, name)->SaveAsPicture(*Flat(Color(std::uint8_t(i * 6), 0, std::uint8_t(255 - i * 6))));
      pictures.push_back(name);
    }
  }
  mMaterialList list;
  list.loadfolderofpictures(Item(dir, ""));
  ASSERT_EQ(list.getnumber(), std::int32_t(pictures.size()));
  for (std::size_t i = 0; i < pictures.size(); ++i)
    EXPECT_EQ(list.getnobject(std::int32_t(i)).As<FolderItem>()->Name(), pictures[i]);
}

TEST(MaterialListFolders, ImportOfPolygonFiles) {
  TempFolder dir;
  MakeMaterialFolder(dir);
  Triangle()->SaveToFile(*Item(dir, "poly"));
  // It claims six values but holds two, so it gives no polygon.
  dir.WriteFile("broken", "TesselPolygon\n6\n0\n0\n");

  mMaterialList list;
  list.openfolder(MaterialKinds::kPolygon, Item(dir, ""));
  ASSERT_EQ(list.getnumber(), 1);
  EXPECT_EQ(list.getnobject(0).As<mPolygon>()->points, Triangle()->points);
  EXPECT_FALSE(list.getmodified());

  // An unknown kind adds nothing, yet it sets the mark here, as the test's own comment says.
  list.openfolder("unknown", Item(dir, ""));
  EXPECT_EQ(list.getnumber(), 1);
  EXPECT_TRUE(list.getmodified());  // the list held an item before
}

// A list imported from a folder, exported back into it with an item in front, so
// each file's number moves up by one: every source must be read before its file is
// overwritten by the item ahead of it.
TEST(MaterialListFolders, ExportIntoTheFolderItCameFrom) {
  TempFolder dir;
  Item(dir, "0001")->SaveAsPicture(*Flat(Color(0, 0, 255)));
  Item(dir, "0002")->SaveAsPicture(*Flat(Color(255, 0, 0)));
  mMaterialList list;
  list.append(Variant(Flat(Color(0, 255, 0))));
  // Items 1 and 2 are FolderItems pointing at "0001" and "0002" in the folder that is then
  // exported to.
  list.loadfolderofpictures(Item(dir, ""));
  ASSERT_EQ(list.getnumber(), 3);

  // Green goes to 0001, the blue source 0001 to 0002, and the red source 0002 to 0003; had 0001
  // been overwritten first, 0002 would be green.
  EXPECT_TRUE(list.saveall("pict", Item(dir, "")));
  EXPECT_EQ(FileColour(dir, "0001"), Color(0, 255, 0));
  EXPECT_EQ(FileColour(dir, "0002"), Color(0, 0, 255));
  EXPECT_EQ(FileColour(dir, "0003"), Color(255, 0, 0));
}

TEST(MaterialListFolders, AFailedWriteKeepsTheMark) {
  TempFolder source, dir;
  MakeMaterialFolder(source);
  mMaterialList list;
  list.append(Variant(Flat(Color(0, 0, 255))));
  list.append(Variant(Flat(Color(255, 0, 0))));
  // The list is now blue, red, a.png (blue) and b.png (red).
  list.loadfolderofpictures(Item(source, ""));  // a.png, b.png

  // A folder in the way of 0001, and a source file gone since the import.
  std::filesystem::create_directory(dir.Path() / "0001");
  std::filesystem::remove(source.Path() / "b.png");
  // 0001 is blocked by the folder, red goes to 0002 and a.png to 0003; b.png is gone, so there is
  // no 0004.
  EXPECT_FALSE(list.saveall("pict", Item(dir, "")));
  EXPECT_TRUE(list.getmodified());
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"0001", "0002", "0003"}));
  EXPECT_TRUE(Item(dir, "0001")->Directory());
  EXPECT_EQ(FileColour(dir, "0003"), Color(0, 0, 255));

  // A folder that does not exist takes nothing.
  EXPECT_FALSE(list.saveall("pict", Item(dir, "missing")));
  // A null folder is refused like a missing one.
  EXPECT_FALSE(list.saveall("pict", nullptr));
  EXPECT_TRUE(list.getmodified());
}

}  // namespace
}  // namespace tessel
