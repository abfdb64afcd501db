#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_ops.h"

namespace tessel {
namespace {

const Color kWhite(255, 255, 255);
const Color kRed(255, 0, 0);
const Color kBlack(0, 0, 0);

std::set<std::pair<int, int>> NonWhite(const Picture& p) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != kWhite) pixels.insert({x, y});
  return pixels;
}

// A red source of w x h whose mask is one grey level (or colour) everywhere.
std::shared_ptr<Picture> RedThroughMask(int w, int h, Color maskColor) {
  auto source = Picture::New(w, h);
  source->GetGraphics().ForeColor = kRed;
  source->GetGraphics().FillRect(0, 0, w, h);
  auto& mg = source->Mask()->GetGraphics();
  mg.ForeColor = maskColor;
  mg.FillRect(0, 0, w, h);
  return source;
}

TEST(Graphics, MaskLevelWeighsThePixel) {
  struct Case {
    Color mask;
    Color expected;  // red drawn over white
  } cases[] = {
      {Color(0, 0, 0), Color(255, 0, 0)},
      {Color(128, 128, 128), Color(255, 128, 128)},
      {Color(255, 255, 255), Color(255, 255, 255)},
      {Color(90, 120, 150), Color(255, 120, 120)},  // a coloured mask pixel counts by its mean
  };
  for (auto c : cases) {
    auto target = Picture::New(4, 4);
    target->GetGraphics().DrawPicture(*RedThroughMask(2, 2, c.mask), 1, 1);
    EXPECT_EQ(target->Pixel(1, 1), c.expected) << int(c.mask.red) << "," << int(c.mask.green);
    EXPECT_EQ(target->Pixel(0, 0), kWhite);
  }
}

TEST(Graphics, PictureWithoutMaskDrawsOpaqueAndMaskChangesAreSeen) {
  auto source = Picture::New(2, 2);
  source->GetGraphics().ForeColor = kRed;
  source->GetGraphics().FillRect(0, 0, 2, 2);
  auto target = Picture::New(4, 4);
  target->GetGraphics().DrawPicture(*source, 2, 2);
  EXPECT_EQ(target->Pixel(3, 3), kRed);
  EXPECT_EQ(NonWhite(*target).size(), 4u);

  // The cached premultiplied form follows a later mask change.
  source->Mask()->SetPixel(0, 0, kBlack);
  auto second = Picture::New(4, 4);
  second->GetGraphics().DrawPicture(*source, 0, 0);
  EXPECT_EQ(second->Pixel(0, 0), kRed);
  EXPECT_EQ(second->Pixel(1, 1), kWhite);
}

// A masked picture drawn at random places, cut by every edge of the target, and
// drawn again after its pixels and then its mask change, against the plain road:
// each covered row of the target blended with the whole premultiplied row.
TEST(Graphics, MaskedPicturesDrawAsTheWholeBlendWherever) {
  std::mt19937 random(2614);
  // A picture of random colours, or of one colour (`flat`, unless 0), or a mask.
  auto scribble = [&](Picture& picture, bool mask, std::uint32_t flat = 0) {
    for (int y = 0; y < picture.Height(); ++y) {
      std::uint32_t* row = picture.ScanLine(y);
      for (int x = 0; x < picture.Width(); ++x) {
        // Masks like a dab's: white around, black inside, greys at the edges.
        const int dx = 2 * x - picture.Width(), dy = 2 * y - picture.Height();
        const int reach = dx * dx + dy * dy, radius = picture.Width() * picture.Width();
        const std::uint32_t level = reach > radius ? 255 : reach > radius * 3 / 4 ? random() & 0xFF : 0;
        row[x] = 0xFF000000u | (mask ? level * 0x010101u : flat ? flat : random() & 0xFFFFFFu);
      }
    }
  };
  for (int round = 0; round < 60; ++round) {
    const std::uint32_t flat = round % 2 ? random() & 0xFFFFFFu : 0;
    auto source = Picture::New(1 + int(random() % 70), 1 + int(random() % 70));
    scribble(*source, false, flat);
    scribble(*source->Mask(), true);
    auto target = Picture::New(40, 30);
    scribble(*target, false);
    for (int change = 0; change < 3; ++change) {
      if (change == 1) scribble(*source, false, flat ? flat ^ 0x5A5A5Au : 0);  // a flat one in a new colour
      if (change == 2) scribble(*source->Mask(), true);
      const int x = int(random() % 100) - 60, y = int(random() % 90) - 60;
      auto plain = Picture::New(target->Width(), target->Height());
      std::copy_n(target->ConstBits(), std::size_t(target->Width()) * target->Height(), plain->Bits());
      auto again = Picture::New(target->Width(), target->Height());
      std::copy_n(target->ConstBits(), std::size_t(target->Width()) * target->Height(), again->Bits());
      // Premultiplied apart from the source's own, which the draws below make.
      std::vector<std::uint32_t> premultiplied(std::size_t(source->Width()) * source->Height());
      PremultiplyRow(source->ConstBits(), source->ExistingMask()->ConstBits(), premultiplied.data(),
                     premultiplied.size());
      const int x0 = std::max(0, x), x1 = std::min(target->Width(), x + source->Width());
      for (int row = std::max(0, y); row < std::min(target->Height(), y + source->Height()) && x0 < x1; ++row)
        BlendRowOver(premultiplied.data() + std::size_t(row - y) * source->Width() + (x0 - x),
                     plain->ScanLine(row) + x0, std::size_t(x1 - x0));
      // The first draw of the picture as it is goes straight through its mask, the
      // second by the premultiplied form and runs it then keeps.
      target->GetGraphics().DrawPicture(*source, x, y);
      again->GetGraphics().DrawPicture(*source, x, y);
      ASSERT_TRUE(std::equal(target->ConstBits(), target->ConstBits() + 40 * 30, plain->ConstBits()))
          << "round " << round << " change " << change << " at " << x << "," << y;
      ASSERT_TRUE(std::equal(again->ConstBits(), again->ConstBits() + 40 * 30, plain->ConstBits()))
          << "round " << round << " change " << change << " at " << x << "," << y << ", drawn again";
    }
  }
}

TEST(Graphics, WidePenHangsRightAndBelow) {
  auto p = Picture::New(12, 10);
  auto& g = p->GetGraphics();
  g.ForeColor = kBlack;
  g.PenWidth = g.PenHeight = 3;
  g.DrawLine(2, 2, 5, 2);
  std::set<std::pair<int, int>> expected;
  for (int y = 2; y <= 4; ++y)
    for (int x = 2; x <= 7; ++x) expected.insert({x, y});
  EXPECT_EQ(NonWhite(*p), expected);

  for (bool aliased : {false, true}) {  // a diagonal stays within the pen's sweep box
    auto d = Picture::New(12, 10);
    auto& dg = d->GetGraphics();
    dg.PenWidth = dg.PenHeight = 3;
    dg.UseOldRenderer = aliased;
    dg.ForeColor = kBlack;
    dg.DrawLine(1, 1, 6, 4);
    for (auto [x, y] : NonWhite(*d)) {
      EXPECT_GE(x, 1);
      EXPECT_LE(x, 8);
      EXPECT_GE(y, 1);
      EXPECT_LE(y, 6);
    }
    EXPECT_EQ(d->Pixel(1, 1), kBlack);
    EXPECT_EQ(d->Pixel(8, 6), kBlack);
  }
}

TEST(Graphics, OnePixelLineCoversBothEnds) {
  auto p = Picture::New(8, 6);
  auto& g = p->GetGraphics();
  g.ForeColor = kBlack;
  g.UseOldRenderer = true;
  g.DrawLine(1, 1, 6, 1);
  EXPECT_EQ(NonWhite(*p).size(), 6u);
  EXPECT_EQ(p->Pixel(1, 1), kBlack);
  EXPECT_EQ(p->Pixel(6, 1), kBlack);
}

TEST(Graphics, FramesStayInsideTheirRectangle) {
  enum Kind { kRect, kOval, kRoundRect };
  for (Kind kind : {kRect, kOval, kRoundRect})
    for (int pen : {1, 4})
      for (bool aliased : {false, true}) {
        auto p = Picture::New(30, 24);
        auto& g = p->GetGraphics();
        g.ForeColor = kBlack;
        g.PenWidth = g.PenHeight = pen;
        g.UseOldRenderer = aliased;
        if (kind == kRect) g.DrawRect(5, 4, 20, 16);
        if (kind == kOval) g.DrawOval(5, 4, 20, 16);
        if (kind == kRoundRect) g.DrawRoundRect(5, 4, 20, 16, 8, 8);
        auto pixels = NonWhite(*p);
        EXPECT_FALSE(pixels.empty());
        for (auto [x, y] : pixels) {
          ASSERT_TRUE(x >= 5 && x < 25 && y >= 4 && y < 20) << kind << " pen " << pen << " at " << x << "," << y;
        }
        EXPECT_EQ(p->Pixel(15, 12), kWhite) << "a frame leaves its middle alone";
      }
  auto p = Picture::New(30, 24);
  auto& g = p->GetGraphics();
  g.ForeColor = kBlack;
  g.PenWidth = g.PenHeight = 4;
  g.DrawRect(5, 4, 20, 16);
  EXPECT_EQ(NonWhite(*p).size(), std::size_t(20 * 16 - 12 * 8));
}

TEST(Graphics, ScaledDrawWithNearestNeighbour) {
  auto source = Picture::New(2, 2);
  source->SetPixel(0, 0, Color(10, 0, 0));
  source->SetPixel(1, 0, Color(0, 20, 0));
  source->SetPixel(0, 1, Color(0, 0, 30));
  source->SetPixel(1, 1, Color(40, 40, 40));
  auto target = Picture::New(4, 4);
  target->GetGraphics().SmoothScaling = false;
  target->GetGraphics().DrawPicture(*source, 0, 0, 4, 4, 0, 0, 2, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target->Pixel(x, y), source->Pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(Graphics, SourceRectanglePartlyOutsideDrawsOnlyTheInside) {
  auto source = Picture::New(4, 4);
  source->GetGraphics().ForeColor = kRed;
  source->GetGraphics().FillRect(0, 0, 4, 4);
  auto target = Picture::New(8, 8);
  target->GetGraphics().SmoothScaling = false;
  // Source (-2, -2, 4, 4): only its bottom-right 2 x 2 lies inside the source.
  target->GetGraphics().DrawPicture(*source, 1, 1, 4, 4, -2, -2, 4, 4);
  std::set<std::pair<int, int>> expected = {{3, 3}, {4, 3}, {3, 4}, {4, 4}};
  EXPECT_EQ(NonWhite(*target), expected);
}

TEST(Graphics, StateBelongsToThePicture) {
  auto p = Picture::New(4, 4);
  p->GetGraphics().ForeColor = kRed;
  p->GetGraphics().PenWidth = 3;
  EXPECT_EQ(p->GetGraphics().ForeColor, kRed);
  EXPECT_EQ(p->GetGraphics().PenWidth, 3);
  EXPECT_FALSE(p->GetGraphics().UseOldRenderer);  // anti-aliasing on for a new picture
  p->GetGraphics().ClearRect(0, 0, 4, 4);
  EXPECT_EQ(p->GetGraphics().ForeColor, kRed);
}

}  // namespace
}  // namespace tessel
