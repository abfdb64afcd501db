#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "brushes/m_brush.h"
#include "support/brush_probe.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::kBlack;
using testing::kRed;
using testing::kWhite;
using testing::Paint;
using testing::RandomGreyBrush;
using testing::SameBytes;
using testing::Solid;

// Brushes as a recording keeps them: copies of a few brushes of two sizes and
// random greys, textures and colours, in random order. The same seed gives the same
// brushes.
std::vector<std::shared_ptr<mBrush>> Recorded(unsigned seed) {
  std::mt19937 random(seed);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<std::shared_ptr<mBrush>> originals;
  for (int k = 0; k < 5; ++k) originals.push_back(RandomGreyBrush(random, k % 2 ? 9 : 13, k % 2 ? 7 : 4, k < 3));
  std::vector<std::shared_ptr<mBrush>> recorded;
  for (int i = 0; i < 60; ++i) {
    auto copy = std::make_shared<mBrush>();
    copy->CopyBrush(*originals[std::size_t(between(0, 4))]);
    if (i % 9 == 0) copy->ChangeColor(kBlack);  // some already black
    recorded.push_back(copy);
  }
  return recorded;
}

// Turning brushes black through a shared glue gives, brush by brush, the very
// bytes that gluing each alone gives: dab pixels, dab mask and colour picture.
TEST(BrushSharedGlue, GivesTheBytesOfGluingEachBrushAlone) {
  const auto shared = Recorded(21), alone = Recorded(21);
  SharedFlatGlue glue;
  std::set<const Picture*> dabs;
  for (std::size_t i = 0; i < shared.size(); ++i) {
    shared[i]->ChangeColorSharing(kBlack, glue);
    alone[i]->ChangeColor(kBlack);
    ASSERT_TRUE(SameBytes(*shared[i]->dab, *alone[i]->dab)) << "brush " << i;
    ASSERT_TRUE(SameBytes(*shared[i]->dab->Mask(), *alone[i]->dab->Mask())) << "brush " << i;
    ASSERT_TRUE(SameBytes(*shared[i]->GetColor(), *alone[i]->GetColor())) << "brush " << i;
    dabs.insert(shared[i]->dab.get());
  }
  EXPECT_LT(dabs.size(), shared.size()) << "no dab was shared";

  // A brush changed afterwards glues a dab of its own, and its old sharers keep theirs.
  const auto before = shared[1]->dab;
  shared[1]->ChangeTransparency(Color(200, 200, 200));
  EXPECT_NE(shared[1]->dab, before);
  for (std::size_t i = 0; i < shared.size(); ++i)
    if (i != 1) {
      ASSERT_TRUE(SameBytes(*shared[i]->dab->Mask(), *alone[i]->dab->Mask())) << "brush " << i;
    }
}

// A shared dab or colour picture that was drawn into since is not handed on.
TEST(BrushSharedGlue, WhatWasDrawnIntoSinceIsNotShared) {
  auto source = std::make_shared<mBrush>();
  source->ChangeShape(Solid(6, 4, kBlack));
  auto copy = [&] {
    auto brush = std::make_shared<mBrush>();
    brush->CopyBrush(*source);
    return brush;
  };
  const std::vector<std::pair<const char*, std::function<void(mBrush&)>>> writes = {
      {"dab pixels", [](mBrush& b) { Paint(*b.dab, 0, 0, 1, 1, kWhite); }},
      {"dab mask", [](mBrush& b) { Paint(*b.dab->Mask(), 0, 0, 1, 1, kBlack); }},
      {"colour picture", [](mBrush& b) { Paint(*b.GetColor(), 0, 0, 1, 1, kWhite); }},
  };
  for (const auto& [what, write] : writes) {
    SharedFlatGlue glue;
    auto first = copy(), second = copy(), third = copy(), plain = copy();
    first->ChangeColorSharing(kBlack, glue);
    second->ChangeColorSharing(kBlack, glue);
    EXPECT_EQ(second->dab, first->dab) << what;
    write(*first);
    third->ChangeColorSharing(kBlack, glue);
    plain->ChangeColor(kBlack);
    EXPECT_NE(third->dab, first->dab) << what;
    EXPECT_TRUE(SameBytes(*third->dab, *plain->dab)) << what;
    EXPECT_TRUE(SameBytes(*third->dab->Mask(), *plain->dab->Mask())) << what;
    EXPECT_TRUE(SameBytes(*third->GetColor(), *plain->GetColor())) << what;
  }
}

// A copy is given the shared dab only when its own glue would give the shared dab's
// mask, however its mask came to be what it is: copies of one source share (their
// masks known equal from the copying), even when the source's dab was drawn into in
// between; masks of brushes made apart that come out equal are found so by
// comparing; a mask that differs in the least way (the source or the copy changed,
// the source's materials drawn into since its last glue, the copy's kept mask given
// a mask of its own) glues a dab of its own, and so does a copy whose last dab
// mask was drawn into.
TEST(BrushSharedGlue, ACopyIsGivenTheSharedDabOnlyWhenItsMaskIsTheSame) {
  const auto makeSource = [] {
    auto brush = std::make_shared<mBrush>();
    brush->ChangeShape(Solid(7, 5, kBlack));
    brush->ChangeTransparency(Solid(7, 5, Color(90, 90, 90)));
    return brush;
  };
  struct Case {
    const char* how;
    std::function<void(mBrush& source)> beforeSecond;
    std::function<void(mBrush& second)> afterCopy;
    bool sameMask, shared;
  };
  const auto nothing = [](mBrush&) {};
  const auto onePixel = [](Color c) {
    auto shape = Solid(7, 5, kBlack);
    Paint(*shape, 3, 2, 1, 1, c);
    return shape;
  };
  const std::vector<Case> cases = {
      {"copies of one source", nothing, nothing, true, true},
      {"the source drawn into its own dab mask", [](mBrush& b) { Paint(*b.dab->Mask(), 0, 0, 1, 1, kWhite); }, nothing,
       true, true},
      {"the second copy of another source made alike", [&](mBrush& b) { b.CopyBrush(*makeSource()); }, nothing, true,
       true},
      {"the source's shape changed in one pixel", [&](mBrush& b) { b.ChangeShape(onePixel(Color(1, 1, 1))); }, nothing,
       false, false},
      {"the source's transparency changed by one level", [](mBrush& b) { b.ChangeTransparency(Color(91, 91, 91)); },
       nothing, false, false},
      {"the source's transparency picture drawn into, not glued since",
       [](mBrush& b) { Paint(*b.GetTransparency(), 3, 2, 1, 1, Color(30, 30, 30)); }, nothing, false, false},
      {"the copy's shape changed in one pixel", nothing, [&](mBrush& b) { b.ChangeShape(onePixel(Color(1, 1, 1))); },
       false, false},
      {"the copy's dab mask given a mask of its own (it is copied blended)", nothing,
       [](mBrush& b) { b.dab->Mask()->Mask(); }, false, false},
      {"the copy's dab mask drawn into", nothing, [](mBrush& b) { Paint(*b.dab->Mask(), 0, 0, 1, 1, kBlack); }, true,
       false},
  };
  // The case's two copies, made from a new source each time.
  const auto copies = [&](const Case& c) {
    auto source = makeSource();
    auto first = std::make_shared<mBrush>(), second = std::make_shared<mBrush>();
    first->CopyBrush(*source);
    c.beforeSecond(*source);
    second->CopyBrush(*source);
    c.afterCopy(*second);
    return std::pair{first, second};
  };
  for (const auto& c : cases) {
    const auto [first, second] = copies(c);
    // The same brushes glued black each alone.
    const auto [plainFirst, plainSecond] = copies(c);
    plainFirst->ChangeColor(kBlack);
    plainSecond->ChangeColor(kBlack);
    ASSERT_EQ(SameBytes(*plainFirst->dab->Mask(), *plainSecond->dab->Mask()), c.sameMask) << c.how;

    SharedFlatGlue glue;
    first->ChangeColorSharing(kBlack, glue);
    second->ChangeColorSharing(kBlack, glue);
    EXPECT_EQ(second->dab == first->dab, c.shared) << c.how;
    EXPECT_TRUE(SameBytes(*second->dab, *plainSecond->dab)) << c.how;
    EXPECT_TRUE(SameBytes(*second->dab->Mask(), *plainSecond->dab->Mask())) << c.how;
    EXPECT_TRUE(SameBytes(*first->dab->Mask(), *plainFirst->dab->Mask())) << c.how;
  }
}

// A brush already glued black keeps its dab (and shares it) only while gluing again
// would make the same bytes: neither the dab, its mask nor a material drawn into.
TEST(BrushSharedGlue, ABrushAlreadyBlackKeepsItsDabOnlyWhileAGlueWouldMakeItAgain) {
  struct Case {
    const char* how;
    std::function<void(mBrush& brush)> change;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](mBrush&) {}, true},
      {"the dab drawn into", [](mBrush& b) { Paint(*b.dab, 1, 1, 2, 2, kRed); }, false},
      {"the dab mask drawn into", [](mBrush& b) { Paint(*b.dab->Mask(), 0, 0, 2, 1, kWhite); }, false},
      {"the transparency picture drawn into", [](mBrush& b) { Paint(*b.GetTransparency(), 2, 1, 3, 2, kBlack); },
       false},
      {"turned red and back", [](mBrush& b) { b.ChangeColor(kRed); }, false},
  };
  for (const auto& c : cases) {
    const auto make = [&] {
      auto brush = std::make_shared<mBrush>();
      brush->ChangeShape(Solid(7, 5, kBlack));
      brush->ChangeTransparency(Solid(7, 5, Color(90, 90, 90)));
      brush->ChangeColor(kBlack);
      c.change(*brush);
      return brush;
    };
    auto brush = make(), plain = make(), next = make();
    const auto before = brush->dab;
    SharedFlatGlue glue;
    brush->ChangeColorSharing(kBlack, glue);
    plain->ChangeColor(kBlack);
    EXPECT_EQ(brush->dab == before, c.kept) << c.how;
    EXPECT_TRUE(SameBytes(*brush->dab, *plain->dab)) << c.how;
    EXPECT_TRUE(SameBytes(*brush->dab->Mask(), *plain->dab->Mask())) << c.how;
    // A brush glued alike takes what was shared.
    next->ChangeColor(kRed);
    next->ChangeColorSharing(kBlack, glue);
    EXPECT_EQ(next->dab, brush->dab) << c.how;
  }
}

}  // namespace
}  // namespace tessel
