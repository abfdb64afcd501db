/*
 * Checks the palettes the application generates: a grey ramp followed by hue rows, a ramp between
 * two colours, a set of 98 gradient brushes, and flat transparencies. Each list is built through
 * the static App factories, or through an AppTest fixture for the transparencies, and then sampled
 * at chosen indices. The item counts and sampled values come from truncating arithmetic. Each case
 * carries a short note wherever a value would otherwise look off by one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "brushes/m_gradient.h"
#include "materials/m_material_list.h"
#include "support/app_fixture.h"

namespace tessel {
namespace {

using testing::AppTest;

// Reads item i as a colour and streams the index on failure. ColorValue is still called, so a
// non-colour item also produces a wrong value for the comparison that follows.
Color At(const mMaterialList& list, int i) {
  EXPECT_TRUE(list.getnobject(i).IsColor()) << i;
  return list.getnobject(i).ColorValue();
}

// One expected sample: the list index and the colour that must sit there.
struct ColourCase {
  int index;
  Color colour;
};

// Compares every sampled index and labels each failure with its item number, so several wrong
// samples show up in one run.
void ExpectColours(const mMaterialList& list, const std::vector<ColourCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(At(list, c.index), c.colour) << "item " << c.index;
}

// Ten steps give an 11-item grey ramp at indices 0 to 10, then 10 hue rows of 10 items: 11 + 10 *
// 10 = 111.
TEST(GeneratedPalettes, TenStepSpectrum) {
  auto list = App::MakeSpectrumColorList(10, 10);
  ASSERT_EQ(list->getnumber(), 111);
  // A freshly generated list already counts as modified.
  EXPECT_TRUE(list->getmodified());
  ExpectColours(*list, {
                           // The grey ramp: 25.5 truncates to 25.
                           {0, RGB(0, 0, 0)},
                           {1, RGB(25, 25, 25)},
                           {9, RGB(229, 229, 229)},
                           {10, RGB(255, 255, 255)},
                           // Row 1, hue 0.1: value climbs 2/11 ... 10/11 at full
                           // saturation, then (past full value) saturation falls
                           // to 3/11.
                           {11, RGB(46, 28, 0)},
                           {15, RGB(232, 139, 0)},
                           {16, RGB(255, 153, 0)},
                           {20, RGB(255, 227, 185)},
                           // Row 10: the hue sums to just under 1, a red.
                           {101, RGB(46, 0, 0)},
                           {110, RGB(255, 185, 185)},
                       });
}

// Sixteen steps give 17 greys plus 16 rows of 16: 17 + 256 = 273. Index 8 is 255 * 8 / 16 = 127.5,
// which truncates to 127.
TEST(GeneratedPalettes, SixteenStepSpectrum) {
  auto list = App::MakeSpectrumColorList(16, 16);
  ASSERT_EQ(list->getnumber(), 273);
  ExpectColours(*list, {
                           {1, RGB(15, 15, 15)},
                           {8, RGB(127, 127, 127)},
                           {16, RGB(255, 255, 255)},
                           // The last row's hue sums to exactly 1: red, as hue 0.
                           {257, RGB(30, 0, 0)},
                           {272, RGB(255, 210, 210)},
                       });
}

// The ramp runs from c1 at index 0 to c2 at index n-1 and truncates each channel. At n = 25, index
// 12 has blue 50 + 205 * 12 / 24 = 152.5, which gives 152. At n = 100, index 1 is 255 / 99 = 2.57,
// which gives 2.
TEST(GeneratedPalettes, ShadesFromOneColourTowardsAnother) {
  const Color from = RGB(0, 0, 50), to = RGB(220, 240, 255);
  struct Case {
    Color c1, c2;
    int n;
    int count;
    std::vector<ColourCase> colours;
  };
  // The last two cases show that zero and negative counts both give an empty list, not an error.
  const std::vector<Case> cases = {
      {RGB(10, 20, 30), RGB(200, 100, 0), 2, 2, {{0, RGB(10, 20, 30)}, {1, RGB(200, 100, 0)}}},
      {RGB(7, 8, 9), RGB(7, 8, 9), 3, 3, {{0, RGB(7, 8, 9)}, {1, RGB(7, 8, 9)}, {2, RGB(7, 8, 9)}}},
      {from, to, 25, 25, {{0, from}, {12, RGB(110, 120, 152)}, {24, to}}},
      // 220 / 49 * 49 comes back as 219.99999999999997, which truncates.
      {from, to, 50, 50, {{0, from}, {49, RGB(219, 240, 255)}}},
      {RGB(0, 0, 0), RGB(255, 255, 255), 100, 100, {{1, RGB(2, 2, 2)}, {99, RGB(255, 255, 255)}}},
      {RGB(0, 0, 0), RGB(255, 255, 255), 256, 256, {{1, RGB(1, 1, 1)}, {255, RGB(255, 255, 255)}}},
      // One cell would be a division by zero; it holds the first colour.
      {RGB(1, 2, 3), RGB(200, 200, 200), 1, 1, {{0, RGB(1, 2, 3)}}},
      {from, to, 0, 0, {}},
      {from, to, -5, 0, {}},
  };
  for (const auto& c : cases) {
    auto list = App::MakeShadedColorList(c.c1, c.c2, c.n);
    ASSERT_EQ(list->getnumber(), c.count) << "n " << c.n;
    ExpectColours(*list, c.colours);
  }
}

// The types run in blocks: "i" covers 0 to 15, "o" 16 to 31, "v" 32 to 37, "h" 38 to 43, and "f"
// 44 to 97, so 16 + 16 + 6 + 6 + 54 = 98. Within the "f" block, the slope restarts at 5 at index
// 53, for the next x/y position.
TEST(GeneratedPalettes, NinetyEightGradientVariants) {
  const Color c1 = RGB(0, 0, 50), c2 = RGB(220, 240, 255);
  auto list = App::MakeGradientMaterialList(c1, c2);
  ASSERT_EQ(list->getnumber(), 98);
  struct Case {
    int index;
    std::string type;
    double x, y, slope;
  };
  const std::vector<Case> cases = {
      {0, "i", 0, 0, 0},    {5, "i", 50, 50, 0},  {6, "i", 25, 0, 0},   {10, "i", 45, 40, 0},     {11, "i", 50, 0, 0},
      {15, "i", 50, 40, 0}, {16, "o", 0, 0, 0},   {21, "o", 50, 50, 0}, {22, "o", 25, 0, 0},      {24, "o", 35, 20, 0},
      {27, "o", 50, 0, 0},  {31, "o", 50, 40, 0}, {32, "v", 0, 0, 0},   {37, "v", 50, 0, 0},      {38, "h", 0, 0, 0},
      {43, "h", 0, 50, 0},  {44, "f", 0, 0, 5},   {45, "f", 0, 0, 2.5}, {46, "f", 0, 0, 5.0 / 3}, {48, "f", 0, 0, 1},
      {49, "f", 0, 0, 0.8}, {52, "f", 0, 0, 0.2}, {53, "f", 10, 10, 5}, {97, "f", 50, 50, 0.2},
  };
  for (const auto& c : cases) {
    auto g = list->getnobject(c.index).As<mGradient>();
    ASSERT_NE(g, nullptr) << c.index;
    EXPECT_EQ(g->type, c.type) << c.index;
    EXPECT_EQ(g->x, c.x) << c.index;
    EXPECT_EQ(g->y, c.y) << c.index;
    EXPECT_EQ(g->slope, c.slope) << c.index;
  }

  // Identity is checked through the raw pointers, so two items sharing one object would collapse
  // into a single set entry.
  std::set<mGradient*> objects;
  for (int i = 0; i < 98; ++i) {
    auto g = list->getnobject(i).As<mGradient>();
    ASSERT_NE(g, nullptr) << i;
    EXPECT_EQ(g->color1, c1) << i;
    EXPECT_EQ(g->color2, c2) << i;
    objects.insert(g.get());
  }
  // Each item its own object: changing one leaves the others.
  EXPECT_EQ(objects.size(), 98u);
  // Moving item 0 must leave item 1 at its own x of 10 and item 16 at 0. This shows that no two
  // items share state.
  list->getnobject(0).As<mGradient>()->x = 33;
  EXPECT_EQ(list->getnobject(1).As<mGradient>()->x, 10);
  EXPECT_EQ(list->getnobject(16).As<mGradient>()->x, 0);
}

TEST_F(AppTest, FlatTransparenciesAreAppended) {
  // With flatTransparencies still null, the call has to return without building or replacing a
  // list.
  app->MakeFlatTransparenciesList();  // no list yet: nothing to append to

  app->flatTransparencies = std::make_shared<mMaterialList>();
  app->MakeFlatTransparenciesList();
  const auto& list = *app->flatTransparencies;
  ASSERT_EQ(list.getnumber(), 100);
  // The 100 greys are 255 * i / 100, truncated: index 1 is 2.55, which gives 2, and index 99 is
  // 252.45, which gives 252.
  ExpectColours(list, {{0, RGB(0, 0, 0)}, {1, RGB(2, 2, 2)}, {50, RGB(127, 127, 127)}, {99, RGB(252, 252, 252)}});

  // A second call appends a further 100 items rather than replacing the list, so item 100 starts
  // the ramp again at black.
  app->MakeFlatTransparenciesList();
  EXPECT_EQ(list.getnumber(), 200);
  EXPECT_EQ(At(list, 100), RGB(0, 0, 0));
}

}  // namespace
}  // namespace tessel
