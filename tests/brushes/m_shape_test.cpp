/*
 * Checks mShape, which takes its own copy of most shape values held in a Variant and keeps bounds
 * measured at that moment. The values are polygons, rectangles, ovals, rounded rectangles, figures
 * of curves and pictures. GetPicture draws the value as a black silhouette on white, and the
 * Render and Outline calls put it on a graphics. ChangeShape remeasures the bounds, while
 * ChangeSize and the flips leave them as taken. GetShape hands out the held object itself, and
 * other kinds of value leave the shape empty.
 */
#include "brushes/m_shape.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "brushes/m_polygon.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/vector_shapes.h"
#include "support/picture_checks.h"

namespace tessel {
namespace {

using testing::AllOf;
using testing::kBlack;
using testing::kRed;
using testing::kWhite;

// Reads the bounds the shape value keeps.
class Probe : public mShape {
 public:
  using mShape::mShape;
  // Returns the kept bounds x0, y0, w and h as one mRect.
  mRect Bounds() const { return mRect{double(x0), double(y0), double(w), double(h)}; }
};

// True when the three channels sum under 192, so partly covered pixels near black still count.
bool IsDark(const Picture& p, int x, int y) {
  const Color c = p.Pixel(x, y);
  return c.red + c.green + c.blue < 3 * 64;
}

std::shared_ptr<mPolygon> Polygon(std::initializer_list<std::pair<int, int>> pts) {
  auto p = std::make_shared<mPolygon>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetValues();
  return p;
}

std::shared_ptr<mPolygon> Box30x40() { return Polygon({{10, 20}, {40, 20}, {40, 60}, {10, 60}}); }

std::shared_ptr<CurveShape> Line(double x, double y, double x2, double y2) {
  auto c = std::make_shared<CurveShape>();
  c->X = x, c->Y = y, c->X2 = x2, c->Y2 = y2;
  return c;
}

template <class T>
std::shared_ptr<T> Box(double width, double height) {
  auto s = std::make_shared<T>();
  s->Width = width, s->Height = height;
  return s;
}

struct BoundsCase {
  const char* name;
  Variant value;
  mRect bounds;
  int pictureWidth, pictureHeight;  // 0: no picture
};

TEST(mShape, BoundsAndSilhouetteSizes) {
  auto figure = std::make_shared<FigureShape>();
  figure->Append(Line(10, 20, 30, 5));
  auto pixmap = std::make_shared<PixmapShape>(Picture::New(64, 48));
  pixmap->Width = 32, pixmap->Height = 24;
  // Bounds are one pixel wider and taller than the value's own size for polygons, rectangles,
  // rounded rectangles and pictures. For example, the 30 by 40 polygon at (10, 20) measures 31 by
  // 41, yet its silhouette is 30 by 40. The 99 by 49 oval and the figure use the same size for
  // both.
  const BoundsCase cases[] = {
      {"polygon", Box30x40(), {10, 20, 31, 41}, 30, 40},
      {"rectangle", Box<RectShape>(50, 20), {0, 0, 51, 21}, 50, 20},
      {"oval", Box<OvalShape>(99, 49), {0, 0, 100, 50}, 100, 50},
      {"rounded rectangle", Box<RoundRectShape>(40, 30), {0, 0, 41, 31}, 40, 30},
      {"figure", figure, {10, 5, 21, 16}, 21, 16},
      {"figure without curves", std::make_shared<FigureShape>(), {0, 0, 0, 0}, 0, 0},
      {"picture", Picture::New(64, 48), {0, 0, 65, 49}, 64, 48},
      {"nothing", Variant(kRed), {0, 0, 0, 0}, 0, 0},
  };
  for (const BoundsCase& c : cases) {
    Probe shape(c.value);
    EXPECT_EQ(shape.Bounds(), c.bounds) << c.name;
    EXPECT_EQ(shape.GetWidth(), c.bounds.w) << c.name;
    EXPECT_EQ(shape.GetHeight(), c.bounds.h) << c.name;
    auto p = shape.GetPicture();
    if (c.pictureWidth == 0) {
      EXPECT_EQ(p, nullptr) << c.name;
    } else {
      ASSERT_NE(p, nullptr) << c.name;
      EXPECT_EQ(p->Width(), c.pictureWidth) << c.name;
      EXPECT_EQ(p->Height(), c.pictureHeight) << c.name;
    }
  }
}

TEST(mShape, PixmapBoundsComeFromItsSourceRectangle) {
  // A PixmapShape handed in is copied as a plain rectangle; only a picture stays a pixmap.
  auto image = Picture::New(64, 48);
  Probe shape(image);
  auto pixmap = shape.GetShape().As<PixmapShape>();
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->Image(), image);  // the very picture, not a copy
  // The silhouette follows the held pixmap's new Width and Height and stays solid black even
  // though Rotation is set.
  pixmap->Width = 32, pixmap->Height = 24, pixmap->Rotation = 1;
  auto p = shape.GetPicture();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 32);
  EXPECT_EQ(p->Height(), 24);
  EXPECT_TRUE(AllOf(*p, 0, 0, 32, 24, kBlack));
}

TEST(mShape, RectangleSilhouetteIsSolidWhateverItsRotation) {
  auto rect = Box<RectShape>(50, 20);
  rect->Rotation = 0.7;
  // A border, a rotation and ChangeRotation still give a solid 50 by 20 silhouette, and the held
  // rect ends with Fill 100 and Border 0.
  rect->Border = 100;
  Probe shape(rect);
  shape.ChangeRotation(40);
  auto p = shape.GetPicture();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(AllOf(*p, 0, 0, 50, 20, kBlack));
  auto held = shape.GetShape().As<RectShape>();
  EXPECT_EQ(held->Fill, 100);
  EXPECT_EQ(held->Border, 0);
}

TEST(mShape, OvalSilhouetteFillsItsBounds) {
  Probe shape(Box<OvalShape>(99, 49));
  auto p = shape.GetPicture();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Pixel(50, 25), kBlack);
  EXPECT_TRUE(IsDark(*p, 50, 2));
  EXPECT_TRUE(IsDark(*p, 2, 25));
  EXPECT_EQ(p->Pixel(0, 0), kWhite);
  // The corners fall outside the oval and stay white.
  EXPECT_EQ(p->Pixel(99, 49), kWhite);
  EXPECT_NE(p->Pixel(50, 0), kBlack);  // the oval reaches from 0.5 to 49.5
  EXPECT_NE(p->Pixel(50, 0), kWhite);
  EXPECT_EQ(shape.GetShape().As<OvalShape>()->FillColor, kBlack);
}

TEST(mShape, PolygonSilhouetteAndDrawing) {
  // The triangle's box is (10, 20, 10, 20). Its silhouette is 10 by 20, black toward the upper
  // right and white below the slanted side.
  Probe shape(Polygon({{10, 20}, {20, 20}, {20, 40}}));
  auto p = shape.GetPicture();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 10);
  EXPECT_EQ(p->Height(), 20);
  EXPECT_EQ(p->Pixel(9, 1), kBlack);
  EXPECT_EQ(p->Pixel(1, 18), kWhite);

  auto canvas = testing::Solid(40, 50, kRed);
  // RenderInPlace puts the silhouette, white included, at the polygon's own place (10, 20). So
  // (11, 38) turns white, while columns 9 and 20 keep the red.
  shape.RenderInPlace(canvas->GetGraphics());
  EXPECT_EQ(canvas->Pixel(19, 21), kBlack);
  EXPECT_EQ(canvas->Pixel(11, 38), kWhite);
  EXPECT_EQ(canvas->Pixel(9, 21), kRed);
  EXPECT_EQ(canvas->Pixel(20, 21), kRed);

  auto other = testing::Solid(12, 22, kRed);
  // RenderHere puts the silhouette's corner at (2, 2), so (11, 3) is silhouette pixel (9, 1).
  shape.RenderHere(other->GetGraphics(), 2, 2);
  EXPECT_EQ(other->Pixel(11, 3), kBlack);
  EXPECT_EQ(other->Pixel(1, 3), kRed);
  shape.Outline(other->GetGraphics(), 0, 0);
  EXPECT_EQ(other->Pixel(0, 0), kRed);
}

TEST(mShape, CopiesCarryLessThanTheGlobalCopies) {
  auto oval = Box<OvalShape>(20, 10);
  oval->Rotation = 0.5, oval->Segments = 6;
  // Copying an oval makes a new object with Rotation 0 but keeps its Segments and size.
  auto copiedOval = mShape(oval).GetShape().As<OvalShape>();
  ASSERT_NE(copiedOval, nullptr);
  EXPECT_NE(copiedOval, oval);
  EXPECT_EQ(copiedOval->Rotation, 0);
  EXPECT_EQ(copiedOval->Segments, 6);
  EXPECT_EQ(copiedOval->Width, 20);

  auto curve = Line(0, 0, 10, 10);
  curve->BorderWidth = 5, curve->Segments = 3;
  auto figure = std::make_shared<FigureShape>();
  figure->Append(curve);
  figure->BorderWidth = 7, figure->BorderColor = kRed;
  // A figure copy resets the figure's border to that of a new FigureShape. Each curve is copied as
  // a new object with the default BorderWidth, keeping its Segments and end points.
  auto copiedFigure = mShape(figure).GetShape().As<FigureShape>();
  ASSERT_NE(copiedFigure, nullptr);
  EXPECT_EQ(copiedFigure->BorderWidth, FigureShape().BorderWidth);
  EXPECT_EQ(copiedFigure->BorderColor, FigureShape().BorderColor);
  ASSERT_EQ(copiedFigure->Count(), 1);
  EXPECT_NE(copiedFigure->Item(0), curve);
  EXPECT_EQ(copiedFigure->Item(0)->BorderWidth, CurveShape().BorderWidth);
  EXPECT_EQ(copiedFigure->Item(0)->Segments, 3);
  EXPECT_EQ(copiedFigure->Item(0)->X2, 10);

  auto pixmap = std::make_shared<PixmapShape>(Picture::New(8, 6));
  auto copiedPixmap = mShape(pixmap).GetShape().As<RectShape>();
  ASSERT_NE(copiedPixmap, nullptr);
  // typeid checks the exact class, not just any class that As<RectShape> accepts.
  EXPECT_EQ(typeid(*copiedPixmap), typeid(RectShape));
  EXPECT_EQ(copiedPixmap->Width, 8);
}

TEST(mShape, TakenValueIsItsOwnButGetShapeIsShared) {
  auto polygon = Box30x40();
  mShape shape(polygon);
  // Resizing the caller's polygon after construction leaves the held copy at width 30.
  polygon->Resize(3, 3);
  EXPECT_EQ(shape.GetShape().As<mPolygon>()->width, 30);
  EXPECT_NE(shape.GetShape().As<mPolygon>(), polygon);

  auto figure = std::make_shared<FigureShape>();
  figure->Append(Line(0, 0, 5, 5));
  mShape fromFigure(figure);
  figure->Append(Line(5, 5, 0, 9));
  EXPECT_EQ(fromFigure.GetShape().As<FigureShape>()->Count(), 1);

  auto held = fromFigure.GetShape().As<FigureShape>();
  // GetShape returns the held figure itself, so appending to it grows the shape's own value.
  held->Append(Line(5, 5, 0, 9));
  EXPECT_EQ(fromFigure.GetShape().As<FigureShape>()->Count(), 2);

  mShape other(Box<OvalShape>(4, 4));
  // ChangeShape copies other's value and remeasures, so the 4 by 4 oval gives width 5.
  shape.ChangeShape(other);
  ASSERT_NE(shape.GetShape().As<OvalShape>(), nullptr);
  EXPECT_NE(shape.GetShape().As<OvalShape>(), other.GetShape().As<OvalShape>());
  EXPECT_EQ(shape.GetWidth(), 5);
}

TEST(mShape, RotationIsSetNotAdded) {
  Probe shape(Box<RoundRectShape>(40, 30));
  // Each call sets Rotation from the angle given, so a second 90 leaves it unchanged and 360 gives
  // four times the 90 value.
  shape.ChangeRotation(90);
  EXPECT_EQ(shape.GetShape().As<Object2D>()->Rotation, 1.5706806282722514);
  shape.ChangeRotation(90);
  EXPECT_EQ(shape.GetShape().As<Object2D>()->Rotation, 1.5706806282722514);
  shape.ChangeRotation(360);
  EXPECT_EQ(shape.GetShape().As<Object2D>()->Rotation, 6.282722513089006);

  auto polygon = Box30x40();
  mShape polygonShape(polygon);
  auto held = polygonShape.GetShape().As<mPolygon>();
  const auto points = held->points;
  // A polygon ignores rotation: the same object and the same points stay.
  polygonShape.ChangeRotation(90);
  EXPECT_EQ(polygonShape.GetShape().As<mPolygon>(), held);
  EXPECT_EQ(held->points, points);
}

TEST(mShape, FlipsAffectFiguresOnly) {
  const Variant values[] = {Box<OvalShape>(20, 10), Box<RectShape>(20, 10), Box<RoundRectShape>(20, 10),
                            Picture::New(20, 10), Box30x40()};
  // For each of these kinds, both flips leave the held value equal to the one held before.
  for (const Variant& value : values) {
    mShape shape(value);
    const Variant held = shape.GetShape();
    shape.FlipHorizontal();
    shape.FlipVertical();
    EXPECT_EQ(shape.GetShape(), held);
  }
  auto oval = mShape(Box<OvalShape>(20, 10));
  oval.FlipHorizontal();
  EXPECT_EQ(oval.GetShape().As<OvalShape>()->X, 0);
  EXPECT_EQ(oval.GetShape().As<OvalShape>()->Width, 20);

  auto figure = std::make_shared<FigureShape>();
  figure->Append(Line(0, 0, 10, 5));
  Probe shape(figure);
  // A figure flips within its bounds: x goes to 11 - x, so the line from x 0 to x 10 now runs from
  // 11 to 1.
  shape.FlipHorizontal();
  auto h = shape.GetShape().As<FigureShape>();
  EXPECT_EQ(h->Item(0)->X, 11);
  EXPECT_EQ(h->Item(0)->X2, 1);
  // The vertical flip builds another figure and maps y to 6 - y, so 0 becomes 6 and 5 becomes 1.
  shape.FlipVertical();
  auto hv = shape.GetShape().As<FigureShape>();
  EXPECT_NE(hv, h);
  EXPECT_EQ(hv->Item(0)->Y, 6);
  EXPECT_EQ(hv->Item(0)->Y2, 1);
  EXPECT_EQ(shape.Bounds(), (mRect{0, 0, 11, 6}));  // bounds stay as taken
}

TEST(mShape, ChangeSizeKeepsTheBounds) {
  Probe polygon(Box30x40());
  // The polygon doubles about the origin to width 60 and x 20, while the bounds stay 31 by 41.
  polygon.ChangeSize(2);
  EXPECT_EQ(polygon.GetWidth(), 31);
  EXPECT_EQ(polygon.GetHeight(), 41);
  EXPECT_EQ(polygon.GetShape().As<mPolygon>()->width, 60);
  EXPECT_EQ(polygon.GetShape().As<mPolygon>()->x, 20);

  auto oval = Box<OvalShape>(20, 10);
  Probe ovalShape(oval);
  ovalShape.ChangeRotation(45);
  // Width 20 times 1.5 gives 30, yet the bounds keep 21.
  ovalShape.ChangeSize(1.5);
  auto resized = ovalShape.GetShape().As<OvalShape>();
  EXPECT_EQ(resized->Width, 30);
  EXPECT_EQ(resized->Rotation, 0);  // resizing drops the rotation
  EXPECT_EQ(ovalShape.GetWidth(), 21);

  mShape pixmap(Picture::New(8, 6));
  // Resizing a picture value turns it into a plain RectShape, 8 times 2 = 16 wide.
  pixmap.ChangeSize(2);
  auto rect = pixmap.GetShape().As<RectShape>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(typeid(*rect), typeid(RectShape));
  EXPECT_EQ(rect->Width, 16);

  auto figure = std::make_shared<FigureShape>();
  figure->Append(Line(2, 4, 6, 8));
  mShape figureShape(figure);
  // Curve end points scale too, so X2 goes from 6 to 3.
  figureShape.ChangeSize(0.5);
  EXPECT_EQ(figureShape.GetShape().As<FigureShape>()->Item(0)->X2, 3);
}

TEST(mShape, DamagedPolygonBoxIsMeasuredWithoutOverflow) {
  auto polygon = std::make_shared<mPolygon>();
  polygon->x = 2'000'000'000, polygon->width = 2'000'000'000;
  polygon->y = -5, polygon->height = 10;
  Probe shape(polygon);
  // x plus width would pass INT32_MAX, so the width is cut to 147,483,648 and the bounds end at
  // 2,147,483,648. No silhouette is made.
  EXPECT_EQ(shape.Bounds(), (mRect{2'000'000'000, -5, 147'483'648, 11}));
  EXPECT_EQ(shape.GetPicture(), nullptr);
}

TEST(mShape, EmptyValueStaysEmpty) {
  // A string is not a shape value, so nothing is held and each change below does nothing.
  mShape shape(Variant("circle"));
  shape.ChangeSize(2);
  shape.ChangeRotation(90);
  shape.FlipHorizontal();
  shape.FlipVertical();
  EXPECT_TRUE(shape.GetShape().IsNil());
  EXPECT_EQ(shape.GetPicture(), nullptr);
  EXPECT_TRUE(mShape(Line(0, 0, 4, 4)).GetShape().IsNil());  // a lone curve is not taken
}

}  // namespace
}  // namespace tessel
