// How large a window's kept frame is and where each of its pixels lies in it.

#include <gtest/gtest.h>

#include <QRegion>

#include "platform/internal/frame_geometry.h"

namespace tessel {
namespace {

// window is the window's size, largest the area of the screens it is on, current the pixmap kept
// now and refused a size the server would not give; an empty size means none.
struct SizeCase {
  const char* name;
  QSize window, largest, current, refused;
  SpareRoom room;
  QSize expected;
};

// Worked cases: 300 x 200 asks for double, 600 x 400; doubling 900 x 800 gives 1800 x 1600, cut to
// the 1280 x 1024 screens; 700 x 300 doubles to 1400 x 600, so the width is cut to 1280. With 1000
// x 800 refused, 500 x 400 and 600 x 500 get just their own size, while 1000 x 300 doubles to 2000
// x 600, cut to 1280 x 600. 30000 is held to 32767, the largest signed 16-bit side, even with
// screens 40000 wide.
TEST(KeptFrameSize, FollowsTheWindowWithinTheScreensAndWhatWasRefused) {
  const QSize screen(1280, 1024);
  const SizeCase cases[] = {
      {"a first pixmap has room to grow", {300, 200}, screen, {}, {}, SpareRoom::kKept, {600, 400}},
      {"no larger than the screens", {900, 800}, screen, {}, {}, SpareRoom::kKept, {1280, 1024}},
      {"a window larger than the screens", {3000, 600}, screen, {}, {}, SpareRoom::kKept, {1280, 1024}},
      {"a pixmap that holds the window is kept", {500, 300}, screen, {600, 400}, {}, SpareRoom::kKept, {600, 400}},
      {"one too small is made anew", {700, 300}, screen, {600, 400}, {}, SpareRoom::kKept, {1280, 600}},
      {"a far larger one stays while work goes on",
       {100, 100},
       screen,
       {1280, 1024},
       {},
       SpareRoom::kKept,
       {1280, 1024}},
      {"and goes once idle", {100, 100}, screen, {1280, 1024}, {}, SpareRoom::kMayGo, {200, 200}},
      {"one not far larger stays idle too", {500, 400}, screen, {1000, 800}, {}, SpareRoom::kMayGo, {1000, 800}},
      {"a refused size is not asked again", {500, 400}, screen, {}, {1000, 800}, SpareRoom::kKept, {500, 400}},
      {"nor one larger", {600, 500}, screen, {}, {1000, 800}, SpareRoom::kKept, {600, 500}},
      {"none while the window is that large", {1000, 800}, screen, {}, {1000, 800}, SpareRoom::kKept, {}},
      {"a window smaller one way asks again", {1000, 300}, screen, {}, {1000, 800}, SpareRoom::kKept, {1280, 600}},
      {"no side beyond what X holds", {30000, 100}, {40000, 1000}, {}, {}, SpareRoom::kKept, {32767, 200}},
      {"an empty window keeps none", {0, 100}, screen, {}, {}, SpareRoom::kKept, {}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PixmapSizeFor(c.window, c.largest, c.current, c.refused, c.room), c.expected);
  }
}

TEST(KeptFrameSize, IsBoundByTheScreensTheWindowIsOn) {
  const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
  const std::vector<QRect> screens{left, right};
  EXPECT_EQ(ScreensShowing({100, 100, 800, 600}, screens, left), left);
  EXPECT_EQ(ScreensShowing({2000, 100, 800, 600}, screens, right), right);
  // A window over both screens gets their bounding rectangle, 0 to 3200 wide and as tall as the
  // taller one.
  EXPECT_EQ(ScreensShowing({1500, 100, 800, 600}, screens, left), QRect(0, 0, 3200, 1080)) << "across both";
  // A window on no screen falls back to the screen given last.
  EXPECT_EQ(ScreensShowing({-5000, 100, 800, 600}, screens, left), left) << "on none";
}

// Every window pixel of the rectangle lies in exactly one piece, each piece where the
// server's tiling shows it: its place modulo the pixmap's size.
void ExpectTiled(const QRect& rect, QSize pixmap, std::size_t pieces) {
  // A rectangle crossing a multiple of the pixmap's width or height splits there, so pieces counts
  // the tiles it touches.
  const std::vector<FramePiece> found = PiecesInThePixmap(rect, pixmap);
  EXPECT_EQ(found.size(), pieces);
  QRegion covered, placed;
  for (const FramePiece& piece : found) {
    EXPECT_FALSE(covered.intersects(piece.window)) << "window pixels in two pieces";
    covered += piece.window;
    const QRect at(piece.at, piece.window.size());
    EXPECT_TRUE(QRect(QPoint(), pixmap).contains(at)) << "outside the pixmap";
    EXPECT_FALSE(placed.intersects(at)) << "two pixels in one place";
    placed += at;
    // C++ % keeps the sign of v, so adding side and taking % again brings negatives into range: -5
    // with side 1280 gives 1275.
    const auto wrapped = [](int v, int side) { return ((v % side) + side) % side; };
    EXPECT_EQ(piece.at.x(), wrapped(piece.window.x(), pixmap.width()));
    EXPECT_EQ(piece.at.y(), wrapped(piece.window.y(), pixmap.height()));
  }
  EXPECT_EQ(covered, QRegion(rect));
}

TEST(KeptFramePlaces, AreWhereTheServersTilingShowsEachPixel) {
  const QSize pixmap(1280, 1024);
  ExpectTiled({10, 20, 300, 200}, pixmap, 1);
  // Starting at 500, 300 with the pixmap's own size, it crosses x 1280 and y 1024 once each, so 4
  // pieces.
  ExpectTiled({500, 300, 1280, 1024}, pixmap, 4);
  // 1300 to 1400 lies within one tile, from 1280 to 2560, so one piece.
  ExpectTiled({1300, 20, 100, 100}, pixmap, 1);
  ExpectTiled({1200, 1000, 100, 100}, pixmap, 4);
  ExpectTiled({0, 0, 1280, 1024}, pixmap, 1);
  // 1300 - 1280 = 20 and 1030 - 1024 = 6.
  EXPECT_EQ(PiecesInThePixmap({1300, 1030, 10, 10}, pixmap),
            (std::vector<FramePiece>{{QRect(1300, 1030, 10, 10), QPoint(20, 6)}}));
  EXPECT_TRUE(PiecesInThePixmap({}, pixmap).empty());
}

TEST(KeptFramePlaces, OfAWindowPartlyOffTheScreensAreThoseShown) {
  const QRect screens(0, 0, 1280, 1024);
  // Results are in window coordinates: 100 columns and 80 rows are off the screens, so the part
  // shown starts at 100, 80 and is the screens' size.
  EXPECT_EQ(PartShown({-100, -80, 1480, 1184}, screens), QRect(100, 80, 1280, 1024));
  EXPECT_EQ(PartShown({200, 100, 300, 200}, screens), QRect(0, 0, 300, 200));
  // From 1200, 900, only 80 columns and 124 rows are on the 1280 x 1024 screens.
  EXPECT_EQ(PartShown({1200, 900, 300, 200}, screens), QRect(0, 0, 80, 124));
}

}  // namespace
}  // namespace tessel
