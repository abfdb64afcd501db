#include "platform/shapes/silhouette_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <random>

#include "platform/pictures/picture.h"
#include "platform/shapes/vector_shapes.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::SameBytes;

// What Graphics::DrawObject draws anti-aliased on a new white picture: the road the
// canvas must match byte for byte.
std::shared_ptr<Picture> DrawnOnItsOwn(const Object2D& shape, int width, int height, double dx, double dy) {
  auto picture = Picture::New(width, height);
  picture->GetGraphics().UseOldRenderer = false;
  picture->GetGraphics().DrawObject(shape, dx, dy);
  return picture;
}

// A shape of random kind, size, turn, position and paint, with the picture and the
// offset to draw it at. Most lie inside their picture as silhouettes do; some reach
// past its edges a little or far; some are outlined, are pictures or are large, which the
// canvas hands back to the plain road.
struct Drawing {
  std::shared_ptr<Object2D> shape;
  int width = 1, height = 1;
  double dx = 0, dy = 0;
};

class RandomDrawings {
 public:
  explicit RandomDrawings(unsigned seed) : random_(seed) {}

  Drawing Next() {
    Drawing d;
    d.shape = Shape();
    Object2D& s = *d.shape;
    s.Rotation = Real(-2 * std::numbers::pi, 2 * std::numbers::pi);
    s.X = Real(-3, 3);
    s.Y = Real(-3, 3);
    s.FillColor = Color(Byte(), Byte(), Byte());
    s.Fill = Chance(0.7) ? 100 : Real(0, 100);
    s.Border = Chance(0.8) ? 0 : Real(0, 100);
    s.BorderWidth = Real(0, 6);
    // Small pictures are drawn on the kept surface, large ones on their own.
    const int side = Chance(0.1) ? Int(129, 600) : Int(1, 128);
    d.width = side;
    d.height = Chance(0.5) ? side : Int(1, 128);
    // Centred, or anywhere up to a few dozen pixels past an edge, or far away.
    const double reach = Chance(0.6) ? 0 : Chance(0.8) ? 40 : 5000;
    d.dx = d.width / 2.0 + Real(-reach, reach);
    d.dy = d.height / 2.0 + Real(-reach, reach);
    return d;
  }

 private:
  std::shared_ptr<Object2D> Shape() {
    const double w = Real(0.5, 320), h = Real(0.5, 320);
    switch (Int(0, 5)) {
      case 0: {
        auto oval = std::make_shared<OvalShape>();
        oval->Width = w, oval->Height = h;
        return oval;
      }
      case 1: {
        auto rect = std::make_shared<RectShape>();
        rect->Width = w, rect->Height = h;
        return rect;
      }
      case 2: {
        auto round = std::make_shared<RoundRectShape>();
        round->Width = w, round->Height = h;
        round->CornerWidth = Real(0, w), round->CornerHeight = Real(0, h);
        return round;
      }
      case 3: {
        auto arc = std::make_shared<ArcShape>();
        arc->Width = w, arc->Height = h;
        arc->StartAngle = Real(0, 7), arc->ArcAngle = Real(-7, 7);
        return arc;
      }
      case 4: {
        auto figure = std::make_shared<FigureShape>();
        for (int i = Int(1, 5); i > 0; --i) {
          auto curve = std::make_shared<CurveShape>();
          curve->X = Real(-w, w), curve->Y = Real(-h, h);
          curve->X2 = Real(-w, w), curve->Y2 = Real(-h, h);
          curve->Order = Int(0, 2);
          for (int c = 0; c < 2; ++c) curve->ControlX(c) = Real(-w, w), curve->ControlY(c) = Real(-h, h);
          figure->Append(curve);
        }
        return figure;
      }
      default: {
        auto picture = Picture::New(Int(1, 40), Int(1, 40), Color(Byte(), Byte(), Byte()));
        auto pixmap = std::make_shared<PixmapShape>(picture);
        pixmap->Width = w, pixmap->Height = h;
        return pixmap;
      }
    }
  }

  double Real(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
  int Int(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  int Byte() { return Int(0, 255); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937 random_;
};

TEST(SilhouetteCanvas, DrawsEveryShapeAsANewPictureOfItsOwnWould) {
  SilhouetteCanvas canvas;
  RandomDrawings drawings(2611);
  for (int i = 0; i < 600; ++i) {
    const Drawing d = drawings.Next();
    auto drawn = canvas.Draw(*d.shape, d.width, d.height, d.dx, d.dy);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->GetGraphics().UseOldRenderer);
    ASSERT_TRUE(SameBytes(*drawn, *DrawnOnItsOwn(*d.shape, d.width, d.height, d.dx, d.dy)))
        << "drawing " << i << ": " << d.width << " x " << d.height << " at " << d.dx << ", " << d.dy;
  }
}

// The kept surface holds what the last silhouettes left: a dark block all over it,
// and an oval cut by the picture's edge, whose pixels past that edge stay on the
// surface where the next, larger picture lies.
TEST(SilhouetteCanvas, LeavesNothingOfOneSilhouetteInTheNext) {
  struct Case {
    const char* name;
    bool block;
    double width, height, rotation, dx, dy;
    int pictureWidth, pictureHeight;
  };
  const Case cases[] = {
      {"a first silhouette, drawn alone", false, 5, 5, 0, 3, 3, 6, 6},
      {"a second, drawn alone too", false, 5, 5, 0, 3, 3, 6, 6},
      {"a block past the whole picture", true, 130, 110, 0, 60, 50, 120, 100},
      {"a small oval where the block was", false, 30, 20, 0, 20, 15, 40, 30},
      {"an oval cut by the right and bottom edges", false, 70, 70, 0, 45, 45, 50, 50},
      {"an oval cut by the left and top edges", false, 60, 40, 0.7, 5, 5, 50, 50},
      {"a small oval where the cut one spilled", false, 10, 10, 0, 5, 5, 100, 100},
  };
  SilhouetteCanvas canvas;
  for (const Case& c : cases) {
    std::shared_ptr<RectShape> shape = c.block ? std::make_shared<RectShape>() : std::make_shared<OvalShape>();
    shape->Width = c.width, shape->Height = c.height, shape->Rotation = c.rotation;
    shape->Border = 0;
    auto drawn = canvas.Draw(*shape, c.pictureWidth, c.pictureHeight, c.dx, c.dy);
    ASSERT_NE(drawn, nullptr) << c.name;
    EXPECT_TRUE(SameBytes(*drawn, *DrawnOnItsOwn(*shape, c.pictureWidth, c.pictureHeight, c.dx, c.dy))) << c.name;
  }
}

// Fills reaching far past the picture, crossing it: long turned bars and ovals, and
// curves pulled out by far control points. Qt draws these on the kept surface unclipped
// up to its own coordinate limit, and must come out as on a picture's own device.
TEST(SilhouetteCanvas, FillsReachingFarPastThePictureComeOutTheSame) {
  std::mt19937 random(77);
  auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
  SilhouetteCanvas canvas;
  for (double extent : {1e3, 1e4, 1e5, 1e6}) {
    for (int i = 0; i < 12; ++i) {
      const int width = int(real(1, 128)), height = int(real(1, 128));
      std::shared_ptr<Object2D> shape;
      if (i % 3 == 2) {
        auto curve = std::make_shared<CurveShape>();
        curve->X = real(0, width), curve->Y = real(0, height);
        curve->X2 = real(0, width), curve->Y2 = real(0, height);
        curve->Order = 2;
        for (int c = 0; c < 2; ++c)
          curve->ControlX(c) = real(-extent, extent), curve->ControlY(c) = real(-extent, extent);
        auto figure = std::make_shared<FigureShape>();
        figure->Append(curve);
        shape = figure;
      } else {
        // The bar's or oval's long side crosses the picture near its middle.
        std::shared_ptr<RectShape> box = i % 3 ? std::make_shared<RectShape>() : std::make_shared<OvalShape>();
        box->Width = extent, box->Height = real(2, 60);
        box->Rotation = real(0, 2 * std::numbers::pi);
        box->X = width / 2.0 + real(-20, 20), box->Y = height / 2.0 + real(-20, 20);
        shape = box;
      }
      shape->Border = 0;
      auto drawn = canvas.Draw(*shape, width, height, 0, 0);
      ASSERT_NE(drawn, nullptr);
      EXPECT_TRUE(SameBytes(*drawn, *DrawnOnItsOwn(*shape, width, height, 0, 0))) << extent << " drawing " << i;
    }
  }
}

TEST(SilhouetteCanvas, GivesNothingForASizeNoPictureMayHave) {
  SilhouetteCanvas canvas;
  OvalShape oval;
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {Picture::kMaxSide + 1, 1}})
    EXPECT_EQ(canvas.Draw(oval, w, h, 0, 0), nullptr) << w << " x " << h;
}

}  // namespace
}  // namespace tessel
