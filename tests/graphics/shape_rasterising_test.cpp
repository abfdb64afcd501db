/*
 * Tests the calls that turn shapes into black silhouettes on white:
 * Globals::MakeAPictureFromObject2D, MakeAPictureFromShape and MakeAPictureFromPoly. Each kind of
 * shape gets its own picture size, and curves, values that are not shapes, and shapes too small or
 * too large give null. Several tests first dress a shape with a red fill and a thick border, then
 * check that the picture ignores them and that the shape ends with Fill 100, Border 0 and a black
 * fill colour. The last test draws a seeded random run of shapes twice, once on a kept
 * SilhouetteCanvas and once alone, and compares the bytes.
 */
#include "graphics/shape_rasterising.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <random>

#include "brushes/m_polygon.h"
#include "graphics/shape_fixtures.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/silhouette_canvas.h"
#include "platform/shapes/vector_shapes.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using namespace testing;

// Dark means a channel sum under 192, an average below 64. It is used at the rim of round shapes,
// where the tests accept any dark shade rather than exact black.
bool IsDark(const Picture& p, int x, int y) {
  const Color c = p.Pixel(x, y);
  return c.red + c.green + c.blue < 3 * 64;
}

// Drawing state a silhouette must override: a red fill and a thick full outline.
template <class T>
void Dress(T& shape) {
  shape.FillColor = kRed;
  shape.Fill = 40;
  shape.Border = 100;
  shape.BorderWidth = 8;
}

// These are the paint settings a silhouette leaves on the shape, whatever Dress set before.
void ExpectLeftFilledBlack(const Object2D& shape) {
  EXPECT_EQ(shape.Fill, 100);
  EXPECT_EQ(shape.Border, 0);
  EXPECT_EQ(shape.FillColor, kBlack);
}

TEST(ShapeRasterising, DefaultOvalIsACentredDisc) {
  OvalShape oval;
  oval.Width = 100, oval.Height = 100;
  Dress(oval);
  auto p = Globals::MakeAPictureFromObject2D(oval);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 100);
  EXPECT_EQ(p->Height(), 100);
  EXPECT_FALSE(p->GetGraphics().UseOldRenderer);
  EXPECT_EQ(p->Pixel(50, 50), kBlack);
  // Points one pixel inside each edge midpoint are dark, so the disc reaches all four sides. The
  // corners and (8, 8) stay white: (8, 8) lies about 59.4 from the centre, outside the radius of
  // 50.
  for (auto [x, y] : {std::pair{50, 1}, {1, 50}, {98, 50}, {50, 98}}) EXPECT_TRUE(IsDark(*p, x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {8, 8}}) EXPECT_EQ(p->Pixel(x, y), kWhite);
  ExpectLeftFilledBlack(oval);
}

TEST(ShapeRasterising, WideOvalSitsInASquare) {
  OvalShape oval;
  oval.Width = 100, oval.Height = 50;
  // A 100 x 50 oval gets a 100 x 100 picture with the oval centred in it, about rows 25 to 75.
  // That leaves rows 0 to 23 and 76 to 99 white.
  auto p = Globals::MakeAPictureFromObject2D(oval);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 100);
  EXPECT_EQ(p->Height(), 100);
  EXPECT_EQ(p->Pixel(50, 50), kBlack);
  EXPECT_EQ(p->Pixel(3, 50), kBlack);
  EXPECT_TRUE(IsDark(*p, 50, 27));
  EXPECT_TRUE(AllOf(*p, 0, 0, 100, 24, kWhite));
  EXPECT_TRUE(AllOf(*p, 0, 76, 100, 24, kWhite));
}

TEST(ShapeRasterising, RoundRectangleFillsItsOwnSize) {
  RoundRectShape round;
  round.Width = 40, round.Height = 20;
  Dress(round);
  auto p = Globals::MakeAPictureFromObject2D(round);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 40);
  EXPECT_EQ(p->Height(), 20);
  // The two overlapping bands cover everything but a 5-pixel square at each corner. A rounded
  // rectangle keeps its own 40 x 20 size, not a square.
  EXPECT_TRUE(AllOf(*p, 5, 0, 30, 20, kBlack));
  EXPECT_TRUE(AllOf(*p, 0, 5, 40, 10, kBlack));
  EXPECT_EQ(p->Pixel(0, 0), kWhite);  // rounded corner
  EXPECT_EQ(p->Pixel(39, 19), kWhite);
  ExpectLeftFilledBlack(round);
}

TEST(ShapeRasterising, RectangleCentredInSquareOfItsDiagonal) {
  RectShape rect;
  rect.X = 7, rect.Y = -9, rect.Width = 30, rect.Height = 40;
  rect.Border = 100, rect.BorderWidth = 6, rect.Fill = 10;
  // The diagonal of 30 x 40 is 50, giving a 50 x 50 picture with the rectangle at offset (10, 5).
  // Neither X and Y nor the 6-pixel border moves or widens it.
  auto p = Globals::MakeAPictureFromObject2D(rect);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 50);
  EXPECT_EQ(p->Height(), 50);
  EXPECT_TRUE(AllOf(*p, 10, 5, 30, 40, kBlack));
  EXPECT_TRUE(AllOf(*p, 0, 0, 10, 50, kWhite));
  EXPECT_TRUE(AllOf(*p, 40, 0, 10, 50, kWhite));
  EXPECT_TRUE(AllOf(*p, 0, 0, 50, 5, kWhite));
  EXPECT_TRUE(AllOf(*p, 0, 45, 50, 5, kWhite));
  EXPECT_EQ(rect.X, 7);
  EXPECT_EQ(rect.Y, -9);
  EXPECT_EQ(rect.Fill, 100);
  EXPECT_EQ(rect.Border, 0);
  EXPECT_EQ(rect.FillColor, kBlack);
}

TEST(ShapeRasterising, RectangleKeepsItsOwnFillColour) {
  RectShape rect;
  rect.Width = 6, rect.Height = 8, rect.FillColor = kBlue;
  // This rectangle's own blue fill colour is drawn and left on it. In the other tests the fill
  // colour ends black.
  auto p = Globals::MakeAPictureFromObject2D(rect);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Pixel(5, 5), kBlue);
  EXPECT_EQ(rect.FillColor, kBlue);
}

TEST(ShapeRasterising, TriangleFigureFillsUpperRightHalf) {
  // The triangle's bounds are 10 x 10 and its picture is 11 x 11, one more than its extent. Pixels
  // strictly above the diagonal and left of column 10 are black, those below it or in column 10
  // are white. The diagonal and row 10 are not checked.
  auto figure = Polyline({{0, 0}, {10, 0}, {10, 10}});
  Dress(*figure);
  auto p = Globals::MakeAPictureFromObject2D(*figure);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 11);
  EXPECT_EQ(p->Height(), 11);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 11; ++x) {
      if (x > y && x < 10) {
        EXPECT_EQ(p->Pixel(x, y), kBlack) << x << "," << y;
      } else if (x < y || x == 10) {
        EXPECT_EQ(p->Pixel(x, y), kWhite) << x << "," << y;
      }
    }
  }
  ExpectLeftFilledBlack(*figure);
}

TEST(ShapeRasterising, FigureIsPlacedByItsBounds) {
  // The bounds run from -5 to 20 across and 3 to 12 down, 25 x 9, so the picture is 26 x 10. The
  // figure is drawn from its bounds' corner, filling 25 x 9, and the extra last column and row
  // stay white.
  auto figure = Polyline({{-5, 3}, {20, 3}, {20, 12}, {-5, 12}});
  auto p = Globals::MakeAPictureFromObject2D(*figure);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 26);
  EXPECT_EQ(p->Height(), 10);
  EXPECT_TRUE(AllOf(*p, 0, 0, 25, 9, kBlack));
  EXPECT_TRUE(AllOf(*p, 25, 0, 1, 10, kWhite));
  EXPECT_TRUE(AllOf(*p, 0, 9, 26, 1, kWhite));
}

TEST(ShapeRasterising, PolygonFillsItsBoxWithoutPlusOne) {
  mPolygon polygon;
  for (auto [x, y] : {std::pair{5, 5}, {15, 5}, {15, 25}}) polygon.AddPoint(x, y);
  polygon.SetValues();
  // A polygon's picture uses its stored width and height, 10 x 20, with no extra pixel. In local
  // coordinates the triangle is (0,0), (10,0), (10,20). At row 10 its slanted edge is at x = 5, so
  // (8, 10) is inside and (0, 10) is outside.
  ASSERT_EQ(polygon.width, 10);
  ASSERT_EQ(polygon.height, 20);
  auto p = Globals::MakeAPictureFromPoly(polygon);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 10);
  EXPECT_EQ(p->Height(), 20);
  EXPECT_EQ(p->Pixel(9, 1), kBlack);
  EXPECT_EQ(p->Pixel(8, 10), kBlack);
  EXPECT_EQ(p->Pixel(1, 18), kWhite);
  EXPECT_EQ(p->Pixel(0, 10), kWhite);

  // A polygon passed as a shape gives the same pixels as MakeAPictureFromPoly.
  auto viaShape = Globals::MakeAPictureFromShape(std::make_shared<mPolygon>(polygon));
  ASSERT_NE(viaShape, nullptr);
  EXPECT_TRUE(SamePixels(*viaShape, *p));
}

TEST(ShapeRasterising, TurnedPixmapIsDrawnTurnedAndCentred) {
  // A 60 x 80 image has a diagonal of 100, hence the 100 x 100 picture.
  auto image = Solid(60, 80, kBlue);
  Paint(*image, 0, 0, 10, 10, kRed);  // marks the top-left corner
  auto pixmap = std::make_shared<PixmapShape>(image);
  pixmap->X = 12, pixmap->Y = 34, pixmap->Rotation = std::numbers::pi / 2;
  auto p = Globals::MakeAPictureFromObject2D(*pixmap);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 100);
  EXPECT_EQ(p->Height(), 100);
  // Turned a quarter clockwise: 80 wide, 60 high, centred; the marked corner at the top right.
  EXPECT_EQ(p->Pixel(50, 50), kBlue);
  // Turned and centred, the image spans x 10 to 90 and y 20 to 80. So (12, 50) is inside it and
  // (8, 50) and (50, 18) are outside.
  EXPECT_EQ(p->Pixel(12, 50), kBlue);
  EXPECT_EQ(p->Pixel(85, 25), kRed);
  EXPECT_EQ(p->Pixel(15, 25), kBlue);
  EXPECT_EQ(p->Pixel(50, 18), kWhite);
  EXPECT_EQ(p->Pixel(8, 50), kWhite);
  // The pixmap's position is read but left unchanged.
  EXPECT_EQ(pixmap->X, 12);
  EXPECT_EQ(pixmap->Y, 34);
}

TEST(ShapeRasterising, LoneCurveGivesNothingAndStaysAsItWas) {
  auto curve = Line(0, 0, 10, 10);
  curve->Fill = 30, curve->Border = 70;
  // A lone curve gives no picture by either call, and its Fill and Border are not overridden.
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(*curve), nullptr);
  EXPECT_EQ(curve->Fill, 30);
  EXPECT_EQ(curve->Border, 70);
  EXPECT_EQ(Globals::MakeAPictureFromShape(curve), nullptr);
}

TEST(ShapeRasterising, OtherValuesGiveNothing) {
  // Null comes back for a picture, a colour, an empty Variant and a null oval pointer.
  EXPECT_EQ(Globals::MakeAPictureFromShape(Variant(Picture::New(4, 4))), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromShape(Variant(kRed)), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromShape(Variant()), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromShape(Variant(std::shared_ptr<OvalShape>())), nullptr);
}

TEST(ShapeRasterising, ShapesWithoutExtentGiveNoPicture) {
  mPolygon flat;
  // Three points on the line x = 5 give a polygon of zero width, and a default polygon has no
  // extent at all.
  for (auto [x, y] : {std::pair{5, 5}, {5, 15}, {5, 25}}) flat.AddPoint(x, y);
  flat.SetValues();
  EXPECT_EQ(Globals::MakeAPictureFromPoly(flat), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromPoly(mPolygon()), nullptr);

  auto empty = Figure({});
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(*empty), nullptr);

  OvalShape oval;
  // Sizes below one pixel, or a zero side, give null like the empty figure.
  oval.Width = 0.5, oval.Height = 0.9;
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(oval), nullptr);
  RoundRectShape round;
  round.Width = 30, round.Height = 0;
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(round), nullptr);
  RectShape rect;
  rect.Width = 0.5, rect.Height = 0.5;
  EXPECT_EQ(Globals::MakeAPictureFromShape(std::make_shared<RectShape>(rect)), nullptr);
}

TEST(ShapeRasterising, AbsurdSizesGiveNoPicture) {
  OvalShape oval;
  // A width of 1e9, sides of 1e300 and a figure spanning 2e12 each give null.
  oval.Width = 1e9, oval.Height = 10;
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(oval), nullptr);
  RectShape rect;
  rect.Width = 1e300, rect.Height = 1e300;
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(rect), nullptr);
  EXPECT_EQ(Globals::MakeAPictureFromObject2D(*Polyline({{-1e12, 0}, {1e12, 0}, {0, 1e12}})), nullptr);
}

// A silhouette drawn on a kept canvas, as a brush makes one per change of size or
// turn, against the same shape's silhouette drawn on its own: the same bytes, and the
// shape left the same. A random run of every kind the brush takes, at random sizes
// and turns, with the shape's own paint settings to be overridden.
TEST(ShapeRasterising, SilhouetteOnAKeptCanvasIsTheSilhouetteDrawnAlone) {
  // The same seed gives both roads the same shapes, each its own copy.
  struct Shapes {
    // The fixed seed gives alone and kept the same shapes, since each draws the same values in the
    // same order. int(Real(0, 5)) gives 0 to 4, and the default case takes 4.
    std::mt19937 random{4402};
    double Real(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); }
    std::shared_ptr<Object2D> Next() {
      std::shared_ptr<Object2D> shape;
      const double w = Real(1, 200), h = Real(1, 200);
      switch (int(Real(0, 5))) {
        case 0:
          // A cubic from (0, 0) to (w, h) and a quadratic from (w, h) to a random x at height h.
          // Every control point lies within plus or minus w across and h down.
          shape = Figure({Cubic(0, 0, w, h, {Real(-w, w), Real(-h, h)}, {Real(-w, w), Real(-h, h)}),
                          Quadratic(w, h, Real(-w, w), h, {Real(-w, w), Real(-h, h)})});
          break;
        case 1: {
          auto round = std::make_shared<RoundRectShape>();
          round->Width = w, round->Height = h, round->CornerWidth = Real(0, w), round->CornerHeight = Real(0, h);
          shape = round;
          break;
        }
        case 2: {
          auto rect = std::make_shared<RectShape>();
          rect->Width = w, rect->Height = h;
          shape = rect;
          break;
        }
        case 3:
          // Each pixmap side is a quarter of the drawn size plus one, so it is never zero.
          shape = std::make_shared<PixmapShape>(Solid(int(w / 4) + 1, int(h / 4) + 1, kBlue));
          break;
        default: {
          auto oval = std::make_shared<OvalShape>();
          oval->Width = w, oval->Height = h;
          shape = oval;
          break;
        }
      }
      // A turn of up to 7 radians either way is more than a full turn. Each kind of shape gets its
      // own paint settings for the silhouette to override.
      shape->X = Real(-50, 50), shape->Y = Real(-50, 50), shape->Rotation = Real(-7, 7);
      shape->FillColor = kRed, shape->Fill = Real(0, 100), shape->Border = Real(0, 100);
      shape->BorderWidth = Real(0, 8);
      return shape;
    }
  } alone, kept;
  // One canvas is kept over all 300 shapes, so its size and turn change between uses.
  SilhouetteCanvas canvas;
  for (int i = 0; i < 300; ++i) {
    auto a = alone.Next(), k = kept.Next();
    auto expected = Globals::MakeAPictureFromObject2D(*a);
    auto drawn = Globals::MakeAPictureFromObject2D(*k, &canvas);
    // Both roads must agree on whether a picture is made at all.
    ASSERT_EQ(drawn == nullptr, expected == nullptr) << i;
    if (!drawn) continue;
    ASSERT_EQ(drawn->Width(), expected->Width()) << i;
    ASSERT_EQ(drawn->Height(), expected->Height()) << i;
    // The compare covers width times height pixels at 4 bytes each. The size_t cast keeps the
    // product out of int arithmetic.
    ASSERT_EQ(std::memcmp(drawn->ConstBits(), expected->ConstBits(), std::size_t(drawn->Width()) * drawn->Height() * 4),
              0)
        << i;
    // The shape drawn on the kept canvas must end with the same position and paint settings as the
    // one drawn alone.
    EXPECT_EQ(k->X, a->X);
    EXPECT_EQ(k->Y, a->Y);
    EXPECT_EQ(k->Fill, a->Fill);
    EXPECT_EQ(k->Border, a->Border);
    EXPECT_EQ(k->FillColor, a->FillColor);
  }
}

}  // namespace
}  // namespace tessel
