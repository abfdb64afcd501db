/*
 * Checks mPolygon's point storage and geometry. points holds x, y pairs from index 1, with an
 * unused 0 at index 0. SetValues derives the bounding box and basepoints, which are the same
 * points relative to the box corner, and SetCurrentPoints moves the polygon back out from
 * basepoints. Resize, MakeFromOval, MakeFromRect and copy rebuild both lists, while AddPoint
 * leaves the box and basepoints stale until the next SetValues. The drawing cases stroke the
 * points onto a small picture and count black pixels.
 */
#include "brushes/m_polygon.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pictures/picture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using Ints = std::vector<std::int32_t>;
using testing::kBlack;
using testing::kWhite;

// Adds the points, then calls SetValues so the box and base points match them.
mPolygon Make(std::initializer_list<std::pair<int, int>> pts) {
  mPolygon p;
  for (auto [px, py] : pts) p.AddPoint(px, py);
  p.SetValues();
  return p;
}

struct Box {
  std::int32_t x, y, width, height;
};
void ExpectBox(const mPolygon& p, Box b) {
  EXPECT_EQ(p.x, b.x);
  EXPECT_EQ(p.y, b.y);
  EXPECT_EQ(p.width, b.width);
  EXPECT_EQ(p.height, b.height);
}

TEST(mPolygon, NewPolygonIsEmptyWithZeroBox) {
  mPolygon p;
  EXPECT_EQ(p.points, Ints{0});
  EXPECT_EQ(p.basepoints, Ints{0});
  EXPECT_EQ(p.GetUbound(), 0);
  ExpectBox(p, {0, 0, 0, 0});
  EXPECT_TRUE(p.PointList().empty());
}

TEST(mPolygon, SetValuesAndSetCurrentPoints) {
  // x from 10 to 30 and y from 5 to 40 give the box (10, 5, 20, 35). GetUbound is the last index,
  // 6, and GetValue reads points by that index.
  mPolygon p = Make({{10, 20}, {30, 5}, {15, 40}});
  ExpectBox(p, {10, 5, 20, 35});
  EXPECT_EQ(p.basepoints, (Ints{0, 0, 15, 20, 0, 5, 35}));
  EXPECT_EQ(p.GetUbound(), 6);
  EXPECT_EQ(p.GetValue(3), 30);
  EXPECT_EQ(p.GetValue(4), 5);

  // Each point becomes its base point plus (100, 100); the box moves, while its size and the base
  // points stay.
  p.SetCurrentPoints(100, 100);
  EXPECT_EQ(p.points, (Ints{0, 100, 115, 120, 100, 105, 135}));
  ExpectBox(p, {100, 100, 20, 35});
  EXPECT_EQ(p.basepoints, (Ints{0, 0, 15, 20, 0, 5, 35}));
  EXPECT_EQ(std::vector<std::int32_t>(p.PointList().begin(), p.PointList().end()),
            (Ints{100, 115, 120, 100, 105, 135}));
}

TEST(mPolygon, AddPointLeavesBoxAndBasePointsStale) {
  mPolygon p = Make({{1, 2}});
  p.AddPoint(50, 60);
  ExpectBox(p, {1, 2, 0, 0});
  EXPECT_EQ(p.basepoints, (Ints{0, 0, 0}));
  EXPECT_EQ(p.GetUbound(), 4);
  p.SetValues();
  // The box now spans (1, 2) to (50, 60).
  ExpectBox(p, {1, 2, 49, 58});
}

TEST(mPolygon, EmptyPolygonHasZeroBox) {
  mPolygon p = Make({{7, 8}, {9, 10}});
  p.Reset();
  p.SetValues();
  ExpectBox(p, {0, 0, 0, 0});
  EXPECT_EQ(p.basepoints, Ints{0});
  // Reads past either end of points give 0.
  EXPECT_EQ(p.GetValue(1), 0);
  EXPECT_EQ(p.GetValue(-1), 0);
}

TEST(mPolygon, ResetKeepsName) {
  mPolygon p = Make({{7, 8}});
  p.name = "star";
  p.Reset();
  EXPECT_EQ(p.points, Ints{0});
  EXPECT_EQ(p.basepoints, Ints{0});
  ExpectBox(p, {0, 0, 0, 0});
  EXPECT_EQ(p.name, "star");
}

TEST(mPolygon, ResizeScalesAboutTheOrigin) {
  struct Case {
    std::vector<std::pair<int, int>> in;
    double fx, fy;
    Ints points;
    Box box;
  };
  // Points scale about (0, 0) and round to integers. At 0.5, (4, 6) and (10, 8) become (2, 3) and
  // (5, 4), a 3 by 1 box at (2, 3).
  const Case cases[] = {
      {{{4, 6}, {10, 8}}, 0.5, 0.5, {0, 2, 3, 5, 4}, {2, 3, 3, 1}},
      {{{10, 0}, {20, 5}}, 2, 1, {0, 20, 0, 40, 5}, {20, 0, 20, 5}},
      {{{3, 3}, {-3, 1}}, 1.5, -1, {0, 5, -3, -5, -1}, {-5, -3, 10, 2}},  // halves away from zero
  };
  for (const Case& c : cases) {
    mPolygon p;
    for (auto [px, py] : c.in) p.AddPoint(px, py);
    p.SetValues();
    p.Resize(c.fx, c.fy);
    EXPECT_EQ(p.points, c.points);
    ExpectBox(p, c.box);
    EXPECT_EQ(p.basepoints[1], p.points[1] - p.x);
  }
}

TEST(mPolygon, MakeFromOval) {
  mPolygon p;
  // Centre (50, 50), radius 10 across and 20 down, with one point every 90 degrees: (50, 70), (60,
  // 50), (50, 30), (40, 50).
  p.MakeFromOval(50, 50, 10, 20, 90);
  EXPECT_EQ(p.points, (Ints{0, 50, 70, 60, 50, 50, 30, 40, 50}));
  ExpectBox(p, {40, 30, 20, 40});
  EXPECT_EQ(p.basepoints, (Ints{0, 10, 40, 20, 20, 10, 0, 0, 20}));

  struct Case {
    std::int32_t step;
    std::int32_t ubound;
  };
  // A step of 10 gives 36 points, so ubound 72. Steps of 0 and 1 both give 360 points, 400 gives
  // one point, and a negative step leaves the polygon empty, dropping the point added before.
  for (Case c : {Case{0, 720}, Case{1, 720}, Case{10, 72}, Case{400, 2}, Case{-5, 0}}) {
    mPolygon q;
    q.AddPoint(1, 1);
    q.MakeFromOval(0, 0, 100, 100, c.step);
    EXPECT_EQ(q.GetUbound(), c.ubound) << "step " << c.step;
  }
  mPolygon none;
  none.MakeFromOval(5, 5, 3, 3, -1);
  ExpectBox(none, {0, 0, 0, 0});
}

TEST(mPolygon, MakeFromRectReadsFourBigEndianValues) {
  mPolygon p;
  const std::uint8_t block[] = {0, 5, 0, 6, 0, 10, 0, 20};
  p.MakeFromRect(block);
  // The bytes read as x 5, y 6, width 10, height 20, and the corners run (5, 6), (15, 6), (15,
  // 26), (5, 26).
  EXPECT_EQ(p.points, (Ints{0, 5, 6, 15, 6, 15, 26, 5, 26}));
  ExpectBox(p, {5, 6, 10, 20});
  EXPECT_EQ(p.basepoints, (Ints{0, 0, 0, 10, 0, 10, 20, 0, 20}));

  const std::uint8_t negative[] = {0xFF, 0xFE, 0, 1, 0, 2, 0, 3};  // x = -2
  p.MakeFromRect(negative);
  EXPECT_EQ(p.points, (Ints{0, -2, 1, 0, 1, 0, 4, -2, 4}));

  const std::uint8_t tooShort[] = {0, 1, 0, 2};
  // Fewer than eight bytes leave the polygon unchanged.
  p.MakeFromRect(tooShort);
  EXPECT_EQ(p.points, (Ints{0, -2, 1, 0, 1, 0, 4, -2, 4}));
}

TEST(mPolygon, CopyTakesLengthFromBasePointsAndKeepsName) {
  mPolygon src = Make({{10, 20}, {30, 5}});
  src.AddPoint(99, 99);  // not in the base points yet: not copied
  mPolygon copy;
  copy.name = "mine";
  copy.AddPoint(1, 1);
  copy.AddPoint(2, 2);
  copy.AddPoint(3, 3);
  // copy takes as many points as src's base points hold, replaces copy's three points and rebuilds
  // the box.
  copy.copy(src);
  EXPECT_EQ(copy.points, (Ints{0, 10, 20, 30, 5}));
  EXPECT_EQ(copy.basepoints, (Ints{0, 0, 15, 20, 0}));
  ExpectBox(copy, {10, 5, 20, 15});
  EXPECT_EQ(copy.name, "mine");

  src.points[1] = -7;  // a copy, not a share
  src.x = 0;
  EXPECT_EQ(copy.points[1], 10);
  EXPECT_EQ(copy.x, 10);

  // Copying a polygon onto itself must keep its points.
  copy.copy(copy);
  EXPECT_EQ(copy.points, (Ints{0, 10, 20, 30, 5}));
}

TEST(mPolygon, CopyOfBasePointsLongerThanPointsFillsZeros) {
  mPolygon src = Make({{1, 2}, {3, 4}});
  // points now ends at index 2 while basepoints reaches index 4, so the missing point comes
  // through as (0, 0).
  src.points.resize(3);
  mPolygon copy;
  copy.copy(src);
  EXPECT_EQ(copy.points, (Ints{0, 1, 2, 0, 0}));
}

// Draws with a one-pixel pen on an 8 x 6 white picture.
class PolygonDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = Picture::New(8, 6);
    g().ForeColor = kBlack;
    g().UseOldRenderer = true;
  }
  Graphics& g() { return picture->GetGraphics(); }
  int BlackCount() const {
    int n = 0;
    for (int yy = 0; yy < 6; ++yy)
      for (int xx = 0; xx < 8; ++xx) n += picture->Pixel(xx, yy) == kBlack;
    return n;
  }
  std::shared_ptr<Picture> picture;
};

TEST_F(PolygonDrawing, OpenAndClosedOutlines) {
  mPolygon p = Make({{1, 1}, {5, 1}, {5, 4}, {1, 4}});
  p.DrawOpen(g());
  EXPECT_TRUE(testing::AllOf(*picture, 1, 1, 5, 1, kBlack));
  EXPECT_TRUE(testing::AllOf(*picture, 5, 1, 1, 4, kBlack));
  EXPECT_TRUE(testing::AllOf(*picture, 1, 4, 5, 1, kBlack));
  EXPECT_TRUE(testing::AllOf(*picture, 1, 2, 1, 2, kWhite));  // not closed yet
  // Top 5, right 4 and bottom 5 pixels share two corners, which leaves 12.
  EXPECT_EQ(BlackCount(), 12);
  p.DrawClosed(g());
  EXPECT_TRUE(testing::AllOf(*picture, 1, 1, 1, 4, kBlack));
  EXPECT_TRUE(testing::AllOf(*picture, 2, 2, 3, 2, kWhite));
  // Closing the outline adds only (1, 2) and (1, 3).
  EXPECT_EQ(BlackCount(), 14);
}

TEST_F(PolygonDrawing, OnePointAndNoPoint) {
  mPolygon one = Make({{3, 2}});
  ExpectBox(one, {3, 2, 0, 0});
  one.DrawOpen(g());
  EXPECT_EQ(BlackCount(), 0);
  one.DrawClosed(g());
  // A closed single point still marks its one pixel.
  EXPECT_EQ(BlackCount(), 1);
  EXPECT_EQ(picture->Pixel(3, 2), kBlack);

  mPolygon none;
  none.DrawOpen(g());
  none.DrawClosed(g());
  EXPECT_EQ(BlackCount(), 1);
}

TEST(mPolygon, ExtremePointsSaturateInsteadOfOverflowing) {
  mPolygon p = Make({{INT32_MIN, 0}, {INT32_MAX, 1}});
  EXPECT_EQ(p.x, INT32_MIN);
  // The true width, 2^32 - 1, is held at INT32_MAX.
  EXPECT_EQ(p.width, INT32_MAX);
  EXPECT_EQ(p.basepoints[3], INT32_MAX);
}

}  // namespace
}  // namespace tessel
