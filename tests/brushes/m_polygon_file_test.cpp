/*
 * Checks how mPolygon writes and reads its text file: a TesselPolygon line, the top index, then
 * every base point value from index 0 up. Saving writes the base points from the last SetValues,
 * so a reopened polygon sits at the origin. Opening a file that is not exactly that shape returns
 * false and leaves the polygon as it was. save and open get their file from the responder's file
 * dialog, here answered by a ScriptedResponder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brushes/m_polygon.h"
#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/folder_item.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using Ints = std::vector<std::int32_t>;
using testing::TempFolder;

// Box x 10, y 5, width 20, height 15; base points (0, 15) and (20, 0).
mPolygon TwoPoints() {
  mPolygon p;
  p.AddPoint(10, 20);
  p.AddPoint(30, 5);
  p.SetValues();
  return p;
}

TEST(PolygonFile, RoundTripLandsAtTheOrigin) {
  TempFolder dir;
  TwoPoints().SaveToFile(FolderItem(dir / "poly"));
  // The count 4 is the top index, so five values follow, starting with the unused index 0.
  EXPECT_EQ(dir.ReadFile("poly"), "TesselPolygon\n4\n0\n0\n15\n20\n0\n");

  mPolygon back;
  // The name is not in the file, so opening keeps it.
  back.name = "kept";
  ASSERT_TRUE(back.OpenFromFile(FolderItem(dir / "poly")));
  EXPECT_EQ(back.points, (Ints{0, 0, 15, 20, 0}));
  EXPECT_EQ(back.basepoints, (Ints{0, 0, 15, 20, 0}));
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
  EXPECT_EQ(back.width, 20);
  EXPECT_EQ(back.height, 15);
  EXPECT_EQ(back.name, "kept");
}

// Files that are not a whole polygon text file leave the polygon as it was.
TEST(PolygonFile, DamagedFilesReadAsFalse) {
  // Count n needs exactly n + 1 values and an even n. For example, count 4 with six values fails,
  // count 0 with no value fails, and count 3 fails even with four values.
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"one value too many", "TesselPolygon\n4\n0\n1\n2\n3\n4\n5\n"},
      {"one value too few", "TesselPolygon\n4\n0\n1\n2\n3\n"},
      {"wrong magic", "TesselPolygons\n2\n0\n1\n2\n"},
      {"magic in other case", "tesselpolygon\n2\n0\n1\n2\n"},
      {"no count", "TesselPolygon\n"},
      {"count only", "TesselPolygon\n0\n"},
      {"count not a number", "TesselPolygon\nfour\n0\n1\n2\n3\n4\n"},
      {"negative count", "TesselPolygon\n-2\n"},
      {"half a point", "TesselPolygon\n3\n0\n1\n2\n3\n"},
      {"value not a number", "TesselPolygon\n2\n0\n1\nx\n"},
      {"blank line at the end", "TesselPolygon\n2\n0\n1\n2\n\n"},
      {"empty file", ""},
      {"binary", "\x01\x02\xff\xfe\n\x80"},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    dir.WriteFile("bad", c.text);
    mPolygon p = TwoPoints();
    EXPECT_FALSE(p.OpenFromFile(FolderItem(dir / "bad"))) << c.what;
    // points, base points and box are still the ones TwoPoints set, so a failed read changed
    // nothing.
    EXPECT_EQ(p.points, (Ints{0, 10, 20, 30, 5})) << c.what;
    EXPECT_EQ(p.basepoints, (Ints{0, 0, 15, 20, 0})) << c.what;
    EXPECT_EQ(p.width, 20) << c.what;
  }
  mPolygon p = TwoPoints();
  EXPECT_FALSE(p.OpenFromFile(FolderItem(dir / "missing")));
  EXPECT_EQ(p.points, (Ints{0, 10, 20, 30, 5}));
}

TEST(PolygonFile, ValidVariants) {
  TempFolder dir;
  const struct {
    const char* what;
    const char* text;
    Ints points;
  } cases[] = {
      {"carriage returns", "TesselPolygon\r\n2\r\n0\r\n7\r\n-3\r\n", {0, 7, -3}},
      {"no final line end", "TesselPolygon\n2\n0\n7\n3", {0, 7, 3}},
      {"no point", "TesselPolygon\n0\n0\n", {0}},
      {"fractions truncate", "TesselPolygon\n2\n0\n7.9\n-3.9\n", {0, 7, -3}},
  };
  for (const auto& c : cases) {
    dir.WriteFile("ok", c.text);
    mPolygon p = TwoPoints();
    ASSERT_TRUE(p.OpenFromFile(FolderItem(dir / "ok"))) << c.what;
    EXPECT_EQ(p.points, c.points) << c.what;
  }
  mPolygon empty = TwoPoints();
  dir.WriteFile("ok", "TesselPolygon\n0\n0\n");
  ASSERT_TRUE(empty.OpenFromFile(FolderItem(dir / "ok")));
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.x, 0);
  EXPECT_EQ(empty.basepoints, Ints{0});
}

TEST(PolygonFile, StaleBasePointsStillWriteAReadableFile) {
  TempFolder dir;
  mPolygon p = TwoPoints();
  // The file holds the base points from the last SetValues, so the point added here is not
  // written.
  p.AddPoint(99, 99);  // base points not rebuilt yet
  p.SaveToFile(FolderItem(dir / "poly"));
  mPolygon back;
  ASSERT_TRUE(back.OpenFromFile(FolderItem(dir / "poly")));
  EXPECT_EQ(back.points, (Ints{0, 0, 15, 20, 0}));
}

TEST(PolygonFile, UnwritableFileWritesNothing) {
  TempFolder dir;
  // Missing parent folders are not made, so nothing appears under dir.
  TwoPoints().SaveToFile(FolderItem(dir / "no/such/folder/poly"));
  EXPECT_FALSE(FolderItem(dir / "no").Exists());
}

TEST(PolygonFile, SaveAndOpenAskForTheFile) {
  TempFolder dir;
  auto script = std::make_shared<ScriptedResponder>();
  // While use lives, save and open put their file dialogs to script, which answers them in order.
  ResponderScope use(script);
  auto file = std::make_shared<FolderItem>(dir / "chosen");

  script->AnswerFileDialog(file);
  TwoPoints().save();
  ASSERT_EQ(script->FileDialogs().size(), 1u);
  EXPECT_EQ(script->FileDialogs()[0].Kind, FileDialogKind::Save);
  EXPECT_EQ(script->FileDialogs()[0].Title, "Save Polygon");
  EXPECT_EQ(script->FileDialogs()[0].SuggestedFileName, "Polygon");
  EXPECT_TRUE(file->Exists());

  mPolygon p;
  script->AnswerFileDialog(file);
  EXPECT_TRUE(p.open());
  EXPECT_EQ(script->FileDialogs()[1].Kind, FileDialogKind::Open);
  EXPECT_EQ(script->FileDialogs()[1].Title, "Open a Tessel Polygon");
  EXPECT_EQ(p.points, (Ints{0, 0, 15, 20, 0}));

  // A nullptr answer stands for a cancelled dialog: open returns false, and the next save writes
  // nothing, so chosen still holds the first polygon.
  script->AnswerFileDialog(nullptr);  // cancelled
  EXPECT_FALSE(p.open());
  script->AnswerFileDialog(nullptr);
  mPolygon other;
  other.AddPoint(1, 1);
  other.SetValues();
  other.save();
  EXPECT_EQ(dir.ReadFile("chosen"), "TesselPolygon\n4\n0\n0\n15\n20\n0\n");
  // Every scripted answer was consumed by a dialog.
  EXPECT_EQ(script->Unanswered(), 0);
}

}  // namespace
}  // namespace tessel
