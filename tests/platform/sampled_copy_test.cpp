// A picture's sampled copy must hold the picture's own pixels on its grid after any
// change, through every way a picture changes, while refreshing only what changed;
// and the changes a picture notes for the keeper of a copy of it must take in every
// pixel changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_ops.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/pixmap_shape.h"

namespace tessel {
namespace {

// Fills every pixel with an opaque random colour: the top byte is forced to 0xFF and the low 24
// bits are random. It writes through ScanLine, so the picture notes the write like any other
// change.
void Scribble(Picture& picture, std::mt19937& random) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
  }
}

// The grid pixels whose sampled copy differs from the picture.
int Stale(const Picture& picture, const SampleGrid& grid) {
  // Counts, over the grid's rows and columns, the sampled entries that differ from the picture's
  // own pixel. Sampled entry i of a row stands for column phaseX + i*step; for example, with step
  // 4, phaseX 1 and width 10 it holds columns 1, 5 and 9. It returns -1 when the picture gives no
  // sampled row, so a missing copy fails any check that expects 0.
  int wrong = 0;
  for (int y = grid.phaseY; y < picture.Height(); y += grid.step) {
    const std::uint32_t* row = picture.SampledRow(grid, y);
    if (!row) return -1;
    for (int x = grid.phaseX, i = 0; x < picture.Width(); x += grid.step, ++i)
      if (row[i] != picture.ConstScanLine(y)[x]) ++wrong;
  }
  return wrong;
}

// One road by which pixels change. The name labels failures. apply draws its positions from the
// shared engine, so a run repeats exactly from its seed.
struct Change {
  std::string name;
  std::function<void(Picture&, std::mt19937&)> apply;
};

// Gives a value from -10 to size+9. For size 30, random() % 50 lies in 0..49, and minus 10 that is
// -10..39, so a place may fall up to ten pixels beyond either edge.
int Around(std::mt19937& random, int size) { return int(random() % unsigned(size + 20)) - 10; }

// Every road by which pixels change, each at a random place that may reach past the edges.
std::vector<Change> Changes(const Picture& source) {
  // Randomises the colour, a pen of 1 to 4 pixels each way and UseOldRenderer. Across the drawing
  // roads this exercises both renderers.
  auto pen = [](Graphics& g, std::mt19937& random) {
    g.ForeColor = Color(random() % 256, random() % 256, random() % 256);
    g.PenWidth = 1 + int(random() % 4);
    g.PenHeight = 1 + int(random() % 4);
    g.UseOldRenderer = random() % 2;
  };
  // Order matters: changes[0] must stay SetPixel, which FollowsEveryChangeOnEveryGrid applies
  // after dropping the copy.
  return {
      {"SetPixel",
       [](Picture& p, std::mt19937& r) {
         p.SetPixel(Around(r, p.Width()), Around(r, p.Height()), Color(r() % 256, 9, 9));
       }},
      {"ScanLine",
       [](Picture& p, std::mt19937& r) {
         // ScanLine and Bits write raw memory, so their indexes are kept inside the picture. Only
         // the other roads reach past its edges.
         p.ScanLine(int(r() % unsigned(p.Height())))[r() % unsigned(p.Width())] = 0xFF123456u;
       }},
      {"Bits", [](Picture& p, std::mt19937& r) { p.Bits()[r() % unsigned(p.Width() * p.Height())] = 0xFF654321u; }},
      {"FillRect",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().FillRect(Around(r, p.Width()), Around(r, p.Height()), int(r() % 30), int(r() % 30));
       }},
      {"FillOval",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().FillOval(Around(r, p.Width()), Around(r, p.Height()), int(r() % 30), int(r() % 30));
       }},
      {"DrawOval",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().DrawOval(Around(r, p.Width()), Around(r, p.Height()), int(r() % 30), int(r() % 30));
       }},
      {"FillRoundRect",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().FillRoundRect(Around(r, p.Width()), Around(r, p.Height()), int(r() % 30), int(r() % 30), 8, 6);
       }},
      {"DrawRect",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().DrawRect(Around(r, p.Width()), Around(r, p.Height()), int(r() % 30), int(r() % 30));
       }},
      {"DrawLine",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         p.GetGraphics().DrawLine(Around(r, p.Width()), Around(r, p.Height()), Around(r, p.Width()),
                                  Around(r, p.Height()));
       }},
      {"FillPolygon",
       [pen](Picture& p, std::mt19937& r) {
         pen(p.GetGraphics(), r);
         const int points[] = {Around(r, p.Width()),  Around(r, p.Height()), Around(r, p.Width()),
                               Around(r, p.Height()), Around(r, p.Width()),  Around(r, p.Height())};
         p.GetGraphics().FillPolygon(points);
       }},
      {"DrawPicture",
       [&source](Picture& p, std::mt19937& r) {
         // Draws the whole source unscaled. Part of it may land outside the picture.
         p.GetGraphics().DrawPicture(source, Around(r, p.Width()), Around(r, p.Height()));
       }},
      {"DrawPicture scaled",
       [&source](Picture& p, std::mt19937& r) {
         // Scales the whole source into a 25 by 7 area.
         p.GetGraphics().DrawPicture(source, Around(r, p.Width()), Around(r, p.Height()), 25, 7, 0, 0, source.Width(),
                                     source.Height());
       }},
      {"DrawPictureThroughMask",
       [&source](Picture& p, std::mt19937& r) {
         // Dereferences ExistingMask, which relies on ScribbledSource having made and scribbled
         // the source's mask.
         p.GetGraphics().DrawPictureThroughMask(source, *source.ExistingMask(), Around(r, p.Width()),
                                                Around(r, p.Height()), 12, 12, 2, 2, 12, 12);
       }},
      {"DrawObject oval",
       [](Picture& p, std::mt19937& r) {
         OvalShape oval;
         oval.X = Around(r, p.Width());
         oval.Y = Around(r, p.Height());
         oval.Width = 3 + r() % 25;
         oval.Height = 3 + r() % 25;
         // Rotation runs from 0 to 6.27 in steps of 0.01, about one full turn.
         oval.Rotation = double(r() % 628) / 100;
         oval.BorderWidth = double(r() % 9);
         oval.FillColor = Color(r() % 256, 40, 40);
         p.GetGraphics().UseOldRenderer = r() % 2;
         p.GetGraphics().DrawObject(oval, 0.5, 0.25);
       }},
      {"DrawObject curve",
       [](Picture& p, std::mt19937& r) {
         CurveShape curve;
         curve.X = Around(r, p.Width());
         curve.Y = Around(r, p.Height());
         curve.X2 = Around(r, p.Width());
         curve.Y2 = Around(r, p.Height());
         curve.Order = 2;
         curve.ControlX(0) = Around(r, p.Width());
         curve.ControlY(0) = Around(r, p.Height());
         curve.ControlX(1) = Around(r, p.Width());
         curve.ControlY(1) = Around(r, p.Height());
         curve.BorderWidth = 0.5 + double(r() % 6);
         curve.BorderColor = Color(20, r() % 256, 20);
         p.GetGraphics().DrawObject(curve, 0, 0);
       }},
      {"DrawObject pixmap",
       [&source](Picture& p, std::mt19937& r) {
         // The shape is handed a fresh copy of the source and stretched to 1.5 times its width
         // before it is drawn rotated.
         auto copy = Picture::New(source.Width(), source.Height());
         CopyPixels(source, 0, 0, source.Width(), source.Height(), *copy, 0, 0);
         PixmapShape pixmap(copy);
         pixmap.X = Around(r, p.Width());
         pixmap.Y = Around(r, p.Height());
         pixmap.Width *= 1.5;
         pixmap.Rotation = double(r() % 628) / 100;
         p.GetGraphics().DrawObject(pixmap, 0, 0);
       }},
      {"CopyPixels",
       [](Picture& p, std::mt19937& r) {
         // Source and destination are the same picture, so the two 20 by 15 areas may overlap or
         // reach past the edges.
         CopyPixels(p, Around(r, p.Width()), Around(r, p.Height()), 20, 15, p, Around(r, p.Width()),
                    Around(r, p.Height()));
       }},
  };
}

// The picture the drawing roads draw from, scribbled over, its mask too.
std::shared_ptr<Picture> ScribbledSource(std::mt19937& random) {
  auto source = Picture::New(17, 13);
  Scribble(*source, random);
  // Mask() is scribbled here so that DrawPictureThroughMask has a mask to read from.
  Scribble(*source->Mask(), random);
  return source;
}

TEST(SampledCopy, FollowsEveryChangeOnEveryGrid) {
  // The fixed seed makes any failure repeat on every run.
  std::mt19937 random(3141);
  const auto source = ScribbledSource(random);
  const auto changes = Changes(*source);
  for (int round = 0; round < 20; ++round) {
    // Sizes range from 5 to 74 wide and from 5 to 54 high.
    auto picture = Picture::New(5 + int(random() % 70), 5 + int(random() % 50));
    Scribble(*picture, random);
    // The step is 2 << (0..2), giving 2, 4 or 8. Both phases are drawn from 0 to step-1.
    const int step = 2 << (random() % 3);
    const SampleGrid grid{step, int(random() % unsigned(step)), int(random() % unsigned(step))};
    // This first call makes the sampled copy, which must match before any change.
    ASSERT_EQ(Stale(*picture, grid), 0) << "as made, step " << step;
    for (const Change& change : changes) {
      // Three changes pile up before each check, so several stale areas must be refreshed
      // together.
      for (int n = 0; n < 3; ++n) change.apply(*picture, random);
      EXPECT_EQ(Stale(*picture, grid), 0) << change.name << ", round " << round << ", step " << step;
    }
    // Another grid replaces the copy; the first, asked for again, is made afresh.
    const SampleGrid other{step, (grid.phaseX + 1) % step, grid.phaseY};
    // Shifts phaseX by one, wrapping: step 4 with phase 3 becomes phase 0. The copy for this grid
    // replaces the first one.
    EXPECT_EQ(Stale(*picture, other), 0);
    changes[int(random() % changes.size())].apply(*picture, random);
    EXPECT_EQ(Stale(*picture, grid), 0);
    // After the copy is dropped, a change is made with no copy present, and the next Stale must
    // build a correct copy from scratch.
    picture->DropSampledCopy();
    changes[0].apply(*picture, random);
    EXPECT_EQ(Stale(*picture, grid), 0);
  }
}

TEST(SampledCopy, GridsThatHoldNoPixelGiveNone) {
  auto picture = Picture::New(3, 3);
  // A step of 1 gives no row, and neither does a phase past the last column.
  EXPECT_EQ(picture->SampledRow(SampleGrid{1, 0, 0}, 0), nullptr);
  EXPECT_EQ(picture->SampledRow(SampleGrid{4, 3, 0}, 0), nullptr);  // no column 3 in a picture 3 wide
  // Step 4 with phases (2,2) on a 3 by 3 picture holds the single pixel (2,2), so row 2 exists.
  EXPECT_NE(picture->SampledRow(SampleGrid{4, 2, 2}, 2), nullptr);
}

// False when a pixel that differs from `before` lies outside what the picture noted.
bool NotedEveryChange(const Picture& picture, const Picture& before) {
  // Compares every pixel against the snapshot. Only pixels that differ are checked against what
  // the picture noted.
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.ConstScanLine(y)[x] == before.ConstScanLine(y)[x]) continue;
      // Each half-plane that leaves the pixel out must be refused.
      constexpr std::int64_t kFar = 1 << 20;
      // The arguments read as left, top, right, bottom with the right and bottom edges excluded.
      // For a changed pixel at x = 5, one area starts at column 6 and another ends before column
      // 5, and neither holds the pixel. If the picture claims any such area held all its changes,
      // it missed this pixel.
      if (picture.ChangedOnlyWithin(x + 1, -kFar, kFar, kFar) || picture.ChangedOnlyWithin(-kFar, -kFar, x, kFar) ||
          picture.ChangedOnlyWithin(-kFar, y + 1, kFar, kFar) || picture.ChangedOnlyWithin(-kFar, -kFar, kFar, y))
        return false;
    }
  return true;
}

TEST(PictureChanges, EveryRoadNotesWhereItChanged) {
  std::mt19937 random(2718);
  const auto source = ScribbledSource(random);
  const auto changes = Changes(*source);
  // One pair of pictures is reused for every round: picture is changed and before keeps its
  // snapshot.
  auto picture = Picture::New(61, 43);
  auto before = Picture::New(61, 43);
  for (int round = 0; round < 10; ++round) {
    for (const Change& change : changes) {
      Scribble(*picture, random);
      CopyPixels(*picture, 0, 0, picture->Width(), picture->Height(), *before, 0, 0);
      // The scribble and snapshot come first and ForgetChanges follows, so only the road's own
      // writes are on record.
      picture->ForgetChanges();
      // An empty area holds every change only while nothing has been noted.
      EXPECT_TRUE(picture->ChangedOnlyWithin(0, 0, 0, 0)) << "nothing changed yet";
      for (int n = 0; n < 3; ++n) change.apply(*picture, random);
      EXPECT_TRUE(NotedEveryChange(*picture, *before)) << change.name << ", round " << round;
    }
  }
}

TEST(PictureChanges, SwappedPixelsAreAWholeChangeOfBoth) {
  std::mt19937 random(1618);
  auto a = Picture::New(29, 23), b = Picture::New(29, 23);
  Scribble(*a, random);
  Scribble(*b, random);
  Scribble(*a->Mask(), random);
  // Snapshots of both pictures' pixels, taken before the swap, to compare against afterwards.
  const auto aPixels = Picture::New(29, 23), bPixels = Picture::New(29, 23);
  CopyPixels(*a, 0, 0, 29, 23, *aPixels, 0, 0);
  CopyPixels(*b, 0, 0, 29, 23, *bPixels, 0, 0);
  // Caches made before the exchange: the sampled copies and a's premultiplied form.
  const SampleGrid grid{2, 1, 0};
  ASSERT_EQ(Stale(*a, grid), 0);
  ASSERT_EQ(Stale(*b, grid), 0);
  a->Premultiplied();
  // The address is kept to show that the buffer itself moves to b rather than being copied.
  const std::uint32_t* memoryOfA = a->ConstBits();
  const std::uint64_t aGeneration = a->Generation(), bGeneration = b->Generation();
  a->ForgetChanges();
  b->ForgetChanges();

  ASSERT_TRUE(a->SwapPixels(*b));
  EXPECT_EQ(b->ConstBits(), memoryOfA) << "the memory itself changes hands";
  EXPECT_EQ(std::memcmp(a->ConstBits(), bPixels->ConstBits(), 29 * 23 * 4), 0);
  EXPECT_EQ(std::memcmp(b->ConstBits(), aPixels->ConstBits(), 29 * 23 * 4), 0);
  EXPECT_GT(a->Generation(), aGeneration);
  EXPECT_GT(b->Generation(), bGeneration);
  // Leaving out only the left column, or below only the bottom row, must be refused: the swap
  // counts as a change of every pixel.
  EXPECT_FALSE(a->ChangedOnlyWithin(1, 0, 29, 23));
  EXPECT_FALSE(b->ChangedOnlyWithin(0, 0, 29, 22));
  EXPECT_EQ(Stale(*a, grid), 0);
  EXPECT_EQ(Stale(*b, grid), 0);
  // a's mask stays a's: its premultiplied form is made again from the new pixels.
  std::vector<std::uint32_t> expected(29 * 23);
  // Treats the whole buffer as one row of 29*23 pixels, premultiplied with a's own mask.
  PremultiplyRow(a->ConstBits(), a->ExistingMask()->ConstBits(), expected.data(), expected.size());
  EXPECT_EQ(std::memcmp(a->Premultiplied(), expected.data(), expected.size() * 4), 0);
  EXPECT_FALSE(b->HasMask());

  auto other = Picture::New(29, 22);
  // Pictures of different sizes are refused, as is a picture swapping with itself. After both
  // refusals a still holds b's former pixels.
  EXPECT_FALSE(a->SwapPixels(*other));
  EXPECT_FALSE(a->SwapPixels(*a));
  EXPECT_EQ(std::memcmp(a->ConstBits(), bPixels->ConstBits(), 29 * 23 * 4), 0);
}

}  // namespace
}  // namespace tessel
