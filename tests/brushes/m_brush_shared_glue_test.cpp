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
using testing::kWhite;
using testing::Paint;
using testing::RandomGreyBrush;
using testing::Solid;

bool SameBytes(const Picture& a, const Picture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.ConstBits(), b.ConstBits(), std::size_t(a.Width()) * std::size_t(a.Height()) * 4) == 0;
}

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

}  // namespace
}  // namespace tessel
