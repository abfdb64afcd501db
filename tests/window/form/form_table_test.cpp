/*
 * Checks the static table CanvasWindowRows that the window's form is built from. Each row gives a
 * name and an optional array index, a parent, a position and size, anchoring locks, caption and
 * help text, and the engine member it makes. The tests pin the design's counts of rows, names and
 * arrays, and require unique keys, contiguous array indices and parents listed before their
 * children. They also require exactly one row per engine from engines::ForEachEntry, fixed rows at
 * set positions in the creation order, and exact values for a sample of rows.
 */
#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "window/form/canvas_window_engines.h"
#include "window/form/canvas_window_form.h"

namespace tessel::form {
namespace {

// A single control keys as its bare name, an array element as name(index); for example, MagBtn at
// index 6 gives "MagBtn(6)". The stage and sample tests spell their expected keys in this form.
std::string Key(const Row& r) {
  return r.index == kNoIndex ? std::string(r.name) : std::string(r.name) + "(" + std::to_string(r.index) + ")";
}

// A linear scan that returns null when no row has the key.
const Row* FindRow(const std::string& key) {
  for (const Row& r : CanvasWindowRows()) {
    if (Key(r) == key) return &r;
  }
  return nullptr;
}

TEST(CanvasWindowFormTable, HoldsEveryControlOnceUnderItsNameAndIndex) {
  const auto rows = CanvasWindowRows();
  // The design's own counts of controls, of names and of arrays: a form that changes
  // them changes the design.
  EXPECT_EQ(rows.size(), 153u);

  // keys catches a repeated name and index; indices groups every index under its name so that
  // arrays can be checked.
  std::set<std::string> keys;
  std::map<std::string, std::set<std::int32_t>> indices;
  for (const Row& r : rows) {
    EXPECT_TRUE(keys.insert(Key(r)).second) << Key(r) << " twice";
    indices[std::string(r.name)].insert(r.index);
  }
  // An array's indices run 0 to n - 1 and a single control is in no array.
  EXPECT_EQ(indices.size(), 97u);
  int arrays = 0;
  for (const auto& [name, set] : indices) {
    // A name holding kNoIndex must hold nothing else; otherwise it would be both a single control
    // and an array.
    if (set.count(kNoIndex)) {
      EXPECT_EQ(set.size(), 1u) << name << " is both a control and an array";
      continue;
    }
    ++arrays;
    // The set is ordered and distinct, so a minimum of 0 and a maximum of size - 1 mean the
    // indices are exactly 0 to n - 1. For example, {0, 1, 2} passes, while {0, 2} fails because
    // its maximum 2 is not 1.
    EXPECT_EQ(*set.begin(), 0) << name;
    EXPECT_EQ(*set.rbegin(), static_cast<std::int32_t>(set.size()) - 1) << name;
  }
  EXPECT_EQ(arrays, 16);
}

TEST(CanvasWindowFormTable, EveryContainerComesBeforeItsContent) {
  // Holds bare names without their index, so any earlier element of an array counts as its parent
  // having been made.
  std::set<std::string> made;
  for (const Row& r : CanvasWindowRows()) {
    if (!r.parent.empty()) {
      EXPECT_TRUE(made.count(std::string(r.parent))) << Key(r);
    }
    made.insert(std::string(r.name));
  }
}

// Every engine of the window's list is made by one row, registered under the
// engine's name.
TEST(CanvasWindowFormTable, EveryEngineOfTheListHasOneRowUnderItsName) {
  engines::ForEachEntry([](const auto& entry) {
    // Rows are matched by member pointer, not by name, so a row under the wrong name is still
    // found and then reported by the name check.
    const Member member = entry.member;
    int found = 0;
    for (const Row& r : CanvasWindowRows()) {
      if (r.member != member) continue;
      ++found;
      EXPECT_EQ(r.name, entry.name) << "the row of the engine " << entry.name;
      EXPECT_EQ(r.index, kNoIndex) << entry.name;
    }
    EXPECT_EQ(found, 1) << "the engine " << entry.name << " has " << found << " rows in the form table";
  });
}

// The creation order is the design's: where each stage starts and where the engines
// and the last control stand in it.
TEST(CanvasWindowFormTable, StagesStartWhereTheFormSays) {
  const auto rows = CanvasWindowRows();
  const std::pair<std::size_t, const char*> starts[] = {
      {0, "Rectangle5"},       {30, "flipverticalbtn"}, {60, "MagBtn(6)"},
      {90, "colortypebtn(1)"}, {120, "renderer"},       {150, "markersizetext1"},
  };
  // Returns "no row" past the end, so a table shorter than expected fails on the comparison
  // instead of indexing out of range.
  const auto keyAt = [&rows](std::size_t at) { return at < rows.size() ? Key(rows[at]) : "no row"; };
  for (const auto& [at, key] : starts) EXPECT_EQ(keyAt(at), key);
  EXPECT_EQ(keyAt(113), "NewCurveTool");
  EXPECT_EQ(keyAt(146), "MarkerTool");
  // Position 152 is the last row of the 153 the count test expects.
  EXPECT_EQ(keyAt(152), "shapetypebtn(0)");
}

TEST(CanvasWindowFormTable, SampleRowsMatchTheDesign) {
  struct Case {
    const char* key;
    int left, top, width, height;
    unsigned locks;
    const char* parent;
    const char* text;
    const char* help;
  };
  // Locks combine the L, T, R and B flags bitwise; an empty parent marks a row with no container.
  const Case cases[] = {
      {"Rectangle5", 739, 0, 286, 768, T | R | B, "", "", ""},
      {"BrushToolsGroup", 756, 255, 249, 296, R | B, "Rectangle5", "", ""},
      {"shapesizebtn(9)", 776, 371, 22, 10, L | T, "BrushToolsGroup", "50", ""},
      {"shaperotationbtn(3)", 818, 296, 22, 10, L | T, "BrushToolsGroup", "0", ""},
      {"fliphorizontalbtn", 894, 312, 44, 20, L | T, "BrushToolsGroup", "\u261E", "Flip shape horizontally"},
      {"flipverticalbtn", 943, 312, 44, 20, L | T, "BrushToolsGroup", "\u261F", "Flip shape vertically"},
      {"StaticText25", 987, 413, 12, 20, L | T, "BrushToolsGroup", "\u00BA", ""},
      {"RndSize(1)", 955, 438, 30, 16, L | T, "BrushToolsGroup", "150", ""},
      {"MagBtn(7)", 802, 649, 24, 12, R | B, "Rectangle5", ".25", ""},
      {"MagBtn(9)", 846, 649, 22, 12, R | B, "Rectangle5", ".75", ""},
      {"linesizeBtn(9)", 955, 618, 22, 12, R | B, "Rectangle5", "10", ""},
      {"RepeatLastBtn", 923, 574, 82, 16, R | B, "Rectangle5", "Repeat Last", "Redraw last shape"},
      {"TwoColorSelector(1)", 796, 574, 18, 18, R | B, "Rectangle5", "", "Gradient color 2"},
      {"CurrentTransparencyBox", 945, 688, 60, 60, R | B, "Rectangle5", "", "Current transparency"},
      {"maintoolbtn(2)", 921, 10, 40, 40, T | R, "Rectangle5", "", "Smear Tool"},
      {"maintoolbtn(4)", 877, 10, 40, 40, T | R, "Rectangle5", "", "Marker Tool"},
      {"maskbtn", 756, 114, 250, 25, L | T, "Rectangle5", "Record Mask", "Click to record new mask; Click to end"},
      {"linetypebtn(0)", 749, 65, 25, 25, T | R, "Rectangle5", "", "Two point curve"},
      {"shapetypebtn(0)", 1124, 188, 25, 25, T | R, "", "", "Vector shapes"},
      {"renderer", 25, 22, 698, 530, L | T | R | B, "", "", ""},
      {"RepeatStrokeBtn", 1071, 574, 82, 16, R | B, "", "Repeat Stroke", "Repeat last brush stroke"},
      {"TransparencyControl", 25, 718, 690, 30, L | R | B, "", "", ""},
      {"Separator2", -1, 565, 739, 1, L | R | B, "", "", ""},
      {"medseparator2", 737, 567, 1, 45, L | B, "", "", ""},
      {"brushNumber", 718, 584, 19, 20, R | B, "rightpane", "0", ""},
      {"markersizetext1", 1153, 509, 57, 16, L | T, "MarkerBox", "Marker Size", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Row* r = FindRow(c.key);
    // ASSERT returns from the whole test body, so a missing key stops the remaining cases as well.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->left, c.left);
    EXPECT_EQ(r->top, c.top);
    EXPECT_EQ(r->width, c.width);
    EXPECT_EQ(r->height, c.height);
    EXPECT_EQ(r->locks, c.locks);
    EXPECT_EQ(r->parent, c.parent);
    EXPECT_EQ(r->text, c.text);
    EXPECT_EQ(r->help, c.help);
  }
}

}  // namespace
}  // namespace tessel::form
