/*
 * Tests Globals::TilePicture. Tiles repeat from the picture's top left and are cut at its right
 * and bottom edges. Pixels hidden by the tile's mask leave the picture white. A tile larger than
 * the picture covers it with its top-left part.
 */
#include "graphics/tiling.h"

#include <gtest/gtest.h>

#include "platform/pictures/picture.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::kWhite;

TEST(Tiling, TilesFromTheTopLeftCutAtTheEdges) {
  auto tile = testing::Solid(30, 20, kGreen);
  tile->SetPixel(0, 0, kRed);
  tile->SetPixel(29, 19, kBlue);
  auto p = Picture::New(100, 50);
  Globals::TilePicture(*p, *tile);
  // Tile origins every 30 across and 20 down hold the red marker, including the cut tiles at x 90
  // and y 40.
  for (int ty : {0, 20, 40})
    for (int tx : {0, 30, 60, 90}) EXPECT_EQ(p->Pixel(tx, ty), kRed) << tx << ", " << ty;
  EXPECT_EQ(p->Pixel(29, 19), kBlue);
  EXPECT_EQ(p->Pixel(89, 39), kBlue);
  // The corner tile at (90, 40) is cut to 10 x 10, so its blue pixel (29, 19) never appears.
  EXPECT_EQ(p->Pixel(99, 49), kGreen);  // tile pixel (9, 9) of the cut corner tile
  EXPECT_EQ(p->Pixel(31, 21), kGreen);
}

TEST(Tiling, ThroughTheTileMask) {
  auto tile = testing::Solid(2, 2, kRed);
  auto mask = tile->Mask();
  mask->GetGraphics().ForeColor = Color(0, 0, 0);
  mask->GetGraphics().FillRect(0, 0, 1, 2);  // left column shows, right column hidden
  auto p = Picture::New(5, 3);
  Globals::TilePicture(*p, *tile);
  // With a tile 2 wide, even columns come from the shown left column and odd columns keep the new
  // picture's white.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(p->Pixel(x, 1), x % 2 == 0 ? kRed : kWhite) << x;
}

TEST(Tiling, TileLargerThanThePicture) {
  auto tile = testing::Solid(10, 10, kBlue);
  auto p = Picture::New(3, 4);
  Globals::TilePicture(*p, *tile);
  EXPECT_TRUE(testing::AllOf(*p, 0, 0, 3, 4, kBlue));
}

}  // namespace
}  // namespace tessel
