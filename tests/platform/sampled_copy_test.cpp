// A picture's sampled copy must hold the picture's own pixels on its grid after any
// change, through every way a picture changes, while refreshing only what changed.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/pixmap_shape.h"

namespace tessel {
namespace {

void Scribble(Picture& picture, std::mt19937& random) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
  }
}

// The grid pixels whose sampled copy differs from the picture.
int Stale(const Picture& picture, const SampleGrid& grid) {
  int wrong = 0;
  for (int y = grid.phaseY; y < picture.Height(); y += grid.step) {
    const std::uint32_t* row = picture.SampledRow(grid, y);
    if (!row) return -1;
    for (int x = grid.phaseX, i = 0; x < picture.Width(); x += grid.step, ++i)
      if (row[i] != picture.ConstScanLine(y)[x]) ++wrong;
  }
  return wrong;
}

struct Change {
  std::string name;
  std::function<void(Picture&, std::mt19937&)> apply;
};

int Around(std::mt19937& random, int size) { return int(random() % unsigned(size + 20)) - 10; }

// Every road by which pixels change, each at a random place that may reach past the edges.
std::vector<Change> Changes(const Picture& source) {
  auto pen = [](Graphics& g, std::mt19937& random) {
    g.ForeColor = Color(random() % 256, random() % 256, random() % 256);
    g.PenWidth = 1 + int(random() % 4);
    g.PenHeight = 1 + int(random() % 4);
    g.UseOldRenderer = random() % 2;
  };
  return {
      {"SetPixel",
       [](Picture& p, std::mt19937& r) {
         p.SetPixel(Around(r, p.Width()), Around(r, p.Height()), Color(r() % 256, 9, 9));
       }},
      {"ScanLine",
       [](Picture& p, std::mt19937& r) {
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
         p.GetGraphics().DrawPicture(source, Around(r, p.Width()), Around(r, p.Height()));
       }},
      {"DrawPicture scaled",
       [&source](Picture& p, std::mt19937& r) {
         p.GetGraphics().DrawPicture(source, Around(r, p.Width()), Around(r, p.Height()), 25, 7, 0, 0, source.Width(),
                                     source.Height());
       }},
      {"DrawPictureThroughMask",
       [&source](Picture& p, std::mt19937& r) {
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
         CopyPixels(p, Around(r, p.Width()), Around(r, p.Height()), 20, 15, p, Around(r, p.Width()),
                    Around(r, p.Height()));
       }},
  };
}

TEST(SampledCopy, FollowsEveryChangeOnEveryGrid) {
  std::mt19937 random(3141);
  auto source = Picture::New(17, 13);
  Scribble(*source, random);
  Scribble(*source->Mask(), random);
  const auto changes = Changes(*source);
  for (int round = 0; round < 20; ++round) {
    auto picture = Picture::New(5 + int(random() % 70), 5 + int(random() % 50));
    Scribble(*picture, random);
    const int step = 2 << (random() % 3);
    const SampleGrid grid{step, int(random() % unsigned(step)), int(random() % unsigned(step))};
    ASSERT_EQ(Stale(*picture, grid), 0) << "as made, step " << step;
    for (const Change& change : changes) {
      for (int n = 0; n < 3; ++n) change.apply(*picture, random);
      EXPECT_EQ(Stale(*picture, grid), 0) << change.name << ", round " << round << ", step " << step;
    }
    // Another grid replaces the copy; the first, asked for again, is made afresh.
    const SampleGrid other{step, (grid.phaseX + 1) % step, grid.phaseY};
    EXPECT_EQ(Stale(*picture, other), 0);
    changes[int(random() % changes.size())].apply(*picture, random);
    EXPECT_EQ(Stale(*picture, grid), 0);
    picture->DropSampledCopy();
    changes[0].apply(*picture, random);
    EXPECT_EQ(Stale(*picture, grid), 0);
  }
}

TEST(SampledCopy, GridsThatHoldNoPixelGiveNone) {
  auto picture = Picture::New(3, 3);
  EXPECT_EQ(picture->SampledRow(SampleGrid{1, 0, 0}, 0), nullptr);
  EXPECT_EQ(picture->SampledRow(SampleGrid{4, 3, 0}, 0), nullptr);  // no column 3 in a picture 3 wide
  EXPECT_NE(picture->SampledRow(SampleGrid{4, 2, 2}, 2), nullptr);
}

}  // namespace
}  // namespace tessel
