#include "tools/view/view_axis.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tools/view/nearest_scaling.h"

namespace tessel {
namespace {

const double kMagnifications[] = {0.1, 0.25, 0.3, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 2.0, 2.6, 4.0, 5.8, 6.0};
const double kOrigins[] = {0.0, 29.0, -291.0, 263.8, 175.3, -0.5};

TEST(ViewAxis, EveryViewPixelShowsThePictureLastEdgeAtOrBeforeIt) {
  for (double m : kMagnifications)
    for (double o : kOrigins) {
      SCOPED_TRACE(testing::Message() << "m " << m << " origin " << o);
      const ViewAxis axis{o, m};
      for (std::int32_t p = -50; p < 50; ++p) ASSERT_EQ(axis.Edge(p), std::int32_t(std::floor(p * m + o))) << p;
      for (std::int32_t v = -20; v < 200; ++v) {
        const std::int32_t p = axis.PictureAt(v);
        ASSERT_LE(axis.Edge(p), v) << v;
        ASSERT_GT(axis.Edge(p + 1), v) << v;
      }
    }
}

// Source indices of a part of the view agree with those of the whole view: a part
// repainted alone looks as a full render, with no seams between neighbours.
TEST(ViewAxis, PartsAgreeWithTheWholeAndMeetWithoutSeams) {
  for (double m : kMagnifications)
    for (double o : kOrigins) {
      SCOPED_TRACE(testing::Message() << "m " << m << " origin " << o);
      const ViewAxis axis{o, m};
      const std::vector<std::int32_t> whole = SourceIndices(axis, 0, 300, 0, 1000);
      // Pictures columns 0..9, 10..16, 17..40 drawn one after another.
      std::vector<std::int32_t> joined(300, -2);
      for (auto [start, count] : {std::pair{0, 10}, {10, 7}, {17, 24}}) {
        const std::int32_t left = std::max(0, axis.Edge(start));
        const std::int32_t right = std::min(300, axis.Edge(start + count));
        const auto part = SourceIndices(axis, left, right, start, count);
        for (std::int32_t v = left; v < right; ++v) {
          ASSERT_EQ(joined[std::size_t(v)], -2) << "view pixel " << v << " drawn twice";
          ASSERT_NE(part[std::size_t(v - left)], -1);
          joined[std::size_t(v)] = part[std::size_t(v - left)] + start;
        }
      }
      const std::int32_t end = std::min(300, axis.Edge(41));
      for (std::int32_t v = std::max(0, axis.Edge(0)); v < end; ++v)
        ASSERT_EQ(joined[std::size_t(v)], whole[std::size_t(v)]) << "view pixel " << v;
    }
}

// Each index is the picture pixel whose edges hold the view pixel, whichever way the
// indices are worked out (magnification 1 on a fine grid of origins takes a short
// way): origins whole, half, on and off the grid, near the Int32 edge.
TEST(ViewAxis, IndicesAreThePixelsWhoseEdgesHoldEachViewPixel) {
  const double origins[] = {0.0,     29.0,         -291.0,        263.8, -0.5, 600.5, 0.999999999, 1.0 / 1048576.0,
                            -1400.0, 2147480000.0, -2147480000.25};
  for (double m : {1.0, 0.25, 2.0})
    for (double o : origins) {
      SCOPED_TRACE(testing::Message() << "m " << m << " origin " << o);
      const ViewAxis axis{o, m};
      const std::int32_t first = axis.Edge(0) - 40, start = 3, count = 50;
      const auto indices = SourceIndices(axis, first, first + 200, start, count);
      for (std::int32_t v = first; v < first + 200; ++v) {
        std::int32_t p = axis.PictureAt(v);
        ASSERT_LE(axis.Edge(p), v);
        ASSERT_GT(axis.Edge(p + 1), v);
        p -= start;
        ASSERT_EQ(indices[std::size_t(v - first)], p >= 0 && p < count ? p : -1) << "view pixel " << v;
      }
    }
}

TEST(ViewAxis, IndicesOutsideTheSourceAreMinusOne) {
  const ViewAxis axis{10, 2};  // picture pixel p covers view 2p + 10 and 2p + 11
  const std::vector<std::int32_t> expected = {-1, -1, 0, 0, 1, 1, 2, 2, -1, -1};
  EXPECT_EQ(SourceIndices(axis, 10, 20, 1, 3), expected);
  EXPECT_TRUE(SourceIndices(axis, 5, 5, 0, 3).empty());
}

TEST(ViewAxis, ShownPixelsLieOnAGridOnlyWhenEachIsOneStepAfterTheLast) {
  struct Case {
    double magnification;
    std::vector<std::int32_t> columns, rows;
    std::optional<SampleGrid> grid;
  } cases[] = {
      {0.25, {1, 5, 9}, {3, 7}, SampleGrid{4, 1, 3}},
      {0.5, {4, 6, 8}, {1}, SampleGrid{2, 0, 1}},
      {0.125, {13}, {21, 29}, SampleGrid{8, 5, 5}},
      {0.25, {1, 5, 10}, {3, 7}, std::nullopt},  // a column off the grid
      {0.25, {1, 5, 9}, {3, 6}, std::nullopt},   // a row off the grid
      {0.3, {1, 4, 7}, {3, 6}, std::nullopt},    // not a power of two
      {1.0, {1, 2, 3}, {3, 4}, std::nullopt},
      {2.0, {1, 1, 2}, {3, 3}, std::nullopt},
      {0.25, {}, {3, 7}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShownGrid(c.magnification, c.columns, c.rows), c.grid) << "magnification " << c.magnification;
}

// At 1/2, 1/4 ... the view's edges are exact, so every part of a view lies on the
// grid of the whole: an update of one rectangle reads the same sampled copies as
// the full render.
TEST(ViewAxis, EveryPartOfAViewZoomedOutByAPowerOfTwoLiesOnOneGrid) {
  for (double m : {0.5, 0.25, 0.125})
    for (double o : {0.0, 600.0, 599.5, -7.25, 33.875, 450.0 - 4999 * 0.125}) {
      SCOPED_TRACE(testing::Message() << "m " << m << " origin " << o);
      const ViewAxis axis{o, m};
      auto shown = [&](std::int32_t first, std::int32_t end) {
        std::vector<std::int32_t> indices = SourceIndices(axis, first, end, 0, 1 << 20);
        std::erase(indices, -1);
        return indices;
      };
      const auto whole = shown(0, 1200);
      const auto grid = ShownGrid(m, whole, whole);
      ASSERT_TRUE(grid);
      for (std::int32_t first : {3, 17, 250, 1100}) {
        const auto part = shown(first, first + 1 + first % 37);
        if (!part.empty()) {
          EXPECT_EQ(ShownGrid(m, part, part), grid) << "from view pixel " << first;
        }
      }
    }
}

}  // namespace
}  // namespace tessel
