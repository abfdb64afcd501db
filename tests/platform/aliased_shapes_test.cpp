// Ovals and rounded rectangles drawn without anti-aliasing: every shape covers the
// pixels whose centres lie inside it, so it is symmetric in both axes and stays
// inside its rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pictures/picture.h"

namespace tessel {
namespace {

const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

enum class Kind { kFillOval, kFrameOval, kFillRoundRect, kFrameRoundRect };

std::string Name(Kind kind) {
  switch (kind) {
    case Kind::kFillOval:
      return "FillOval";
    case Kind::kFrameOval:
      return "DrawOval";
    case Kind::kFillRoundRect:
      return "FillRoundRect";
    default:
      return "DrawRoundRect";
  }
}

struct Box {
  int w;
  int h;
};

// Every square box from 1 to 40 and a few that are not square.
std::vector<Box> Boxes() {
  std::vector<Box> boxes;
  for (int n = 1; n <= 40; ++n) boxes.push_back({n, n});
  for (Box b : {Box{2, 1}, {1, 7}, {7, 3}, {3, 8}, {12, 5}, {5, 13}, {40, 9}, {9, 38}, {31, 24}, {2, 40}})
    boxes.push_back(b);
  return boxes;
}

constexpr int kMargin = 4;

// The shape drawn in black at (kMargin, kMargin) on a white picture with room
// around it; its corners are a third of each side.
std::shared_ptr<Picture> Draw(Kind kind, Box b, int pen) {
  auto p = Picture::New(b.w + 2 * kMargin, b.h + 2 * kMargin);
  Graphics& g = p->GetGraphics();
  g.UseOldRenderer = true;
  g.ForeColor = kBlack;
  g.PenWidth = g.PenHeight = pen;
  const int cw = b.w / 3, ch = b.h / 3;
  switch (kind) {
    case Kind::kFillOval:
      g.FillOval(kMargin, kMargin, b.w, b.h);
      break;
    case Kind::kFrameOval:
      g.DrawOval(kMargin, kMargin, b.w, b.h);
      break;
    case Kind::kFillRoundRect:
      g.FillRoundRect(kMargin, kMargin, b.w, b.h, cw, ch);
      break;
    case Kind::kFrameRoundRect:
      g.DrawRoundRect(kMargin, kMargin, b.w, b.h, cw, ch);
      break;
  }
  return p;
}

bool Set(const Picture& p, int x, int y) { return p.Pixel(kMargin + x, kMargin + y) == kBlack; }

TEST(AliasedShapes, SymmetricInsideTheirRectangle) {
  for (Kind kind : {Kind::kFillOval, Kind::kFrameOval, Kind::kFillRoundRect, Kind::kFrameRoundRect})
    for (int pen : {1, 3})
      for (Box b : Boxes()) {
        const bool frame = kind == Kind::kFrameOval || kind == Kind::kFrameRoundRect;
        if (!frame && pen != 1) continue;
        SCOPED_TRACE(::testing::Message() << Name(kind) << " " << b.w << " x " << b.h << " pen " << pen);
        auto p = Draw(kind, b, pen);
        for (int y = 0; y < p->Height(); ++y)
          for (int x = 0; x < p->Width(); ++x) {
            const Color c = p->Pixel(x, y);
            ASSERT_TRUE(c == kWhite || c == kBlack) << "a grey at " << x << "," << y;
            const bool inside = x >= kMargin && y >= kMargin && x < kMargin + b.w && y < kMargin + b.h;
            ASSERT_TRUE(inside || c == kWhite) << "outside the rectangle at " << x << "," << y;
          }
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int y = 0; y < b.h; ++y)
          for (int x = 0; x < b.w; ++x) {
            ASSERT_EQ(Set(*p, x, y), Set(*p, b.w - 1 - x, y)) << "left to right at " << x << "," << y;
            ASSERT_EQ(Set(*p, x, y), Set(*p, x, b.h - 1 - y)) << "top to bottom at " << x << "," << y;
            top += y == 0 && Set(*p, x, y);
            bottom += y == b.h - 1 && Set(*p, x, y);
            left += x == 0 && Set(*p, x, y);
            right += x == b.w - 1 && Set(*p, x, y);
          }
        // A circle reaches every side; the tips of a long thin oval cover no pixel centre.
        if (b.w == b.h) {
          EXPECT_GT(top, 0);
          EXPECT_GT(bottom, 0);
          EXPECT_GT(left, 0);
          EXPECT_GT(right, 0);
        }
      }
}

// A pixel belongs to the disc when its centre lies inside the ellipse (ties left
// out: they depend on no rounding of ours, only on the rule).
TEST(AliasedShapes, ADiscHoldsThePixelsWhoseCentresLieInside) {
  for (Box b : Boxes()) {
    SCOPED_TRACE(::testing::Message() << b.w << " x " << b.h);
    auto p = Draw(Kind::kFillOval, b, 1);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        const double u = (x + 0.5 - b.w / 2.0) / (b.w / 2.0), v = (y + 0.5 - b.h / 2.0) / (b.h / 2.0);
        const double d = u * u + v * v;
        if (std::abs(d - 1) < 1e-9) continue;
        ASSERT_EQ(Set(*p, x, y), d < 1) << x << "," << y;
      }
  }
}

// The frame is the disc less the disc inset by the pen: it leaves the middle, and
// together with that inner disc it makes the whole one.
TEST(AliasedShapes, AFrameIsTheDiscLessTheInsetDisc) {
  for (int pen : {1, 2, 5})
    for (Box b : {Box{20, 20}, Box{33, 17}, Box{12, 25}}) {
      SCOPED_TRACE(::testing::Message() << b.w << " x " << b.h << " pen " << pen);
      auto frame = Draw(Kind::kFrameOval, b, pen);
      auto disc = Draw(Kind::kFillOval, b, 1);
      auto inner = Draw(Kind::kFillOval, Box{b.w - 2 * pen, b.h - 2 * pen}, 1);
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
          const bool inHole = x >= pen && y >= pen && x < b.w - pen && y < b.h - pen && Set(*inner, x - pen, y - pen);
          ASSERT_EQ(Set(*frame, x, y), Set(*disc, x, y) && !inHole) << x << "," << y;
        }
    }
}

TEST(AliasedShapes, ClippedAtThePictureEdgesAndAnywhereOutside) {
  auto p = Picture::New(10, 8);
  Graphics& g = p->GetGraphics();
  g.UseOldRenderer = true;
  g.ForeColor = kBlack;
  g.FillOval(-6, -5, 12, 10);  // the bottom-right quarter shows
  EXPECT_EQ(p->Pixel(0, 0), kBlack);
  EXPECT_EQ(p->Pixel(5, 0), kBlack);
  EXPECT_EQ(p->Pixel(6, 0), kWhite);
  g.DrawRoundRect(30, 30, 5, 5, 2, 2);  // wholly outside: nothing
  g.FillRoundRect(-40, -40, 5, 5, 2, 2);
  EXPECT_EQ(p->Pixel(9, 7), kWhite);
  // A huge disc centred on the picture covers it, with no overflow in its sums.
  g.FillOval(-1000000000, -1000000000, 2000000010, 2000000008);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(p->Pixel(x, y), kBlack) << x << "," << y;
}

// Rounded rectangles whose corners are as large as the box are ovals; with no
// corners they are plain rectangles.
TEST(AliasedShapes, RoundRectanglesBetweenTheRectangleAndTheOval) {
  for (Box b : {Box{9, 9}, Box{14, 6}, Box{23, 31}}) {
    auto fill = [&](auto draw) {
      auto p = Picture::New(b.w, b.h);
      p->GetGraphics().UseOldRenderer = true;
      p->GetGraphics().ForeColor = kBlack;
      draw(p->GetGraphics());
      return p;
    };
    auto oval = fill([&](Graphics& g) { g.FillOval(0, 0, b.w, b.h); });
    auto round = fill([&](Graphics& g) { g.FillRoundRect(0, 0, b.w, b.h, b.w, b.h); });
    auto larger = fill([&](Graphics& g) { g.FillRoundRect(0, 0, b.w, b.h, 3 * b.w, 3 * b.h); });
    auto square = fill([&](Graphics& g) { g.FillRoundRect(0, 0, b.w, b.h, 0, b.h); });
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        EXPECT_EQ(oval->Pixel(x, y), round->Pixel(x, y)) << x << "," << y;
        EXPECT_EQ(oval->Pixel(x, y), larger->Pixel(x, y)) << x << "," << y;
        EXPECT_EQ(square->Pixel(x, y), kBlack) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tessel
