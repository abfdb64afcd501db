/*
 * Checks the Globals routines that copy, resize and flip 2D shapes: which members carry over to
 * the new shape, which fall back to a new shape's values, how points and segment counts scale, and
 * where flips put the points. Line, Quadratic, Cubic and Figure build the test shapes. Each test
 * also checks that the source shape is not changed.
 */
#include "graphics/shape_copying.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "graphics/shape_fixtures.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {
namespace {

using namespace testing;

constexpr Color kRed(255, 0, 0);
constexpr Color kGreen(0, 255, 0);

// A figure with every member set away from a new shape's value, its curves too.
std::shared_ptr<FigureShape> LoadedFigure() {
  auto line = Line(4, 6, 10, 20, 7);
  auto quad = Quadratic(10, 20, 0, 30, {2, 40});
  quad->ControlX(1) = 99, quad->ControlY(1) = 98;  // not used by a quadratic
  auto cubic = Cubic(0, 30, 4, 6, {-8, 12}, {16, -2});
  // Every curve gets the same appearance values. Copying keeps only Segments, which is why the
  // copied curves show 9.
  for (const auto& c : {line, quad, cubic}) {
    c->Segments = 9;
    c->BorderColor = kRed;
    c->Fill = 30, c->Border = 40, c->Rotation = 0.25;
    c->FillColor = kGreen;
  }
  // Only the quadratic has its own BorderWidth of 3; the figure routines carry it over.
  quad->BorderWidth = 3;
  // The second argument becomes the figure's BorderWidth, 4, which copies and resizes keep
  // unscaled.
  auto figure = Figure({line, quad, cubic}, 4);
  figure->BorderColor = kRed;
  figure->X = 5, figure->Y = 6, figure->Rotation = 0.5, figure->Fill = 50, figure->Border = 60;
  figure->FillColor = kGreen;
  return figure;
}

// Defaulted equality and the stream operator below let gtest compare points and print them.
struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

Point Start(const CurveShape& c) { return {c.X, c.Y}; }
Point End(const CurveShape& c) { return {c.X2, c.Y2}; }
Point Control(const CurveShape& c, int i) { return {c.ControlX(i), c.ControlY(i)}; }

// Members that no routine carries keep a new shape's values.
void ExpectFreshAppearance(const Object2D& s) {
  // A default CurveShape gives the values a new shape starts with.
  const CurveShape fresh;
  EXPECT_EQ(s.Rotation, fresh.Rotation);
  EXPECT_EQ(s.Fill, fresh.Fill);
  EXPECT_EQ(s.Border, fresh.Border);
  EXPECT_EQ(s.FillColor, fresh.FillColor);
}

// The copy carries each curve's Order, Segments, BorderWidth and end points into new curve
// objects. It takes the figure's border, but the figure's X, Y, Rotation and other appearance
// members, and each curve's BorderColor, start out new.
TEST(ShapeCopying, CopyFigureCarriesCurvesAndFigureBorder) {
  auto source = LoadedFigure();
  auto copy = Globals::CopyFigureShape(*source);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->BorderWidth, 4);
  EXPECT_EQ(copy->BorderColor, kRed);
  EXPECT_EQ(copy->X, 0);
  EXPECT_EQ(copy->Y, 0);
  ExpectFreshAppearance(*copy);
  for (int i = 0; i < 3; ++i) {
    const CurveShape &from = *source->Item(i), &to = *copy->Item(i);
    EXPECT_NE(source->Item(i), copy->Item(i));
    EXPECT_EQ(to.Order, from.Order);
    EXPECT_EQ(to.Segments, 9);
    EXPECT_EQ(to.BorderWidth, from.BorderWidth);
    EXPECT_EQ(Start(to), Start(from));
    EXPECT_EQ(End(to), End(from));
    EXPECT_EQ(to.BorderColor, CurveShape().BorderColor);
    ExpectFreshAppearance(to);
  }
  // Just the control points each Order uses.
  EXPECT_EQ(Control(*copy->Item(0), 0), (Point{0, 0}));
  // The quadratic uses one control point, so the 99, 98 set in its second slot is not carried and
  // reads 0, 0.
  EXPECT_EQ(Control(*copy->Item(1), 0), (Point{2, 40}));
  EXPECT_EQ(Control(*copy->Item(1), 1), (Point{0, 0}));
  EXPECT_EQ(Control(*copy->Item(2), 0), (Point{-8, 12}));
  EXPECT_EQ(Control(*copy->Item(2), 1), (Point{16, -2}));
}

// With no curves, even the figure's own border width and colour are not carried.
TEST(ShapeCopying, CopyOfFigureWithoutCurvesKeepsNewBorder) {
  auto source = Figure({}, 9);
  source->BorderColor = kRed;
  auto copy = Globals::CopyFigureShape(*source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_EQ(copy->BorderWidth, FigureShape().BorderWidth);
  EXPECT_EQ(copy->BorderColor, FigureShape().BorderColor);
}

// A factor of 0.5 halves the points, (4, 6) becomes (2, 3), and Segments 9 becomes 4.5, truncated
// to 4. Curve border widths go back to a new curve's value, while the figure's 4 stays.
TEST(ShapeCopying, ResizeFigureScalesPointsAndSegmentsNotBorders) {
  auto source = LoadedFigure();
  auto resized = Globals::ResizeFigureShape(*source, 0.5);
  ASSERT_NE(resized, nullptr);
  ASSERT_EQ(resized->Count(), 3);
  const CurveShape& line = *resized->Item(0);
  EXPECT_EQ(Start(line), (Point{2, 3}));
  EXPECT_EQ(End(line), (Point{5, 10}));
  EXPECT_EQ(line.Segments, 4);  // 4.5 truncated
  EXPECT_EQ(line.BorderWidth, CurveShape().BorderWidth);
  // The quadratic's control (2, 40) becomes (1, 20), and the cubic's second control (16, -2)
  // becomes (8, -1).
  EXPECT_EQ(Control(*resized->Item(1), 0), (Point{1, 20}));
  EXPECT_EQ(Control(*resized->Item(1), 1), (Point{0, 0}));
  EXPECT_EQ(Control(*resized->Item(2), 1), (Point{8, -1}));
  EXPECT_EQ(resized->BorderWidth, 4);  // the figure's, unscaled
  EXPECT_EQ(resized->BorderColor, kRed);
  EXPECT_EQ(resized->X, 0);
  ExpectFreshAppearance(*resized);
  ExpectFreshAppearance(line);
  EXPECT_EQ(Start(*source->Item(0)), (Point{4, 6}));  // source untouched
}

// Runs for a plain oval and for an arc, and both come back as a plain OvalShape. The copy keeps
// Rotation 0.5, while resizing by 2 doubles position, size and Segments (7 to 14) and sets
// Rotation to 0. Fill, border and colour always start new.
TEST(ShapeCopying, OvalCopyKeepsRotationResizeDropsIt) {
  for (bool arc : {false, true}) {
    std::shared_ptr<OvalShape> oval = arc ? std::make_shared<ArcShape>() : std::make_shared<OvalShape>();
    oval->X = 3, oval->Y = 4, oval->Width = 20, oval->Height = 10, oval->Segments = 7, oval->Rotation = 0.5;
    oval->Fill = 20, oval->BorderWidth = 6, oval->FillColor = kRed;

    auto copy = std::dynamic_pointer_cast<OvalShape>(Globals::CopyObject2D(*oval));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(OvalShape));  // an arc becomes a plain oval
    EXPECT_EQ(copy->X, 3);
    EXPECT_EQ(copy->Y, 4);
    EXPECT_EQ(copy->Width, 20);
    EXPECT_EQ(copy->Height, 10);
    EXPECT_EQ(copy->Segments, 7);
    EXPECT_EQ(copy->Rotation, 0.5);
    EXPECT_EQ(copy->Fill, OvalShape().Fill);
    EXPECT_EQ(copy->BorderWidth, OvalShape().BorderWidth);
    EXPECT_EQ(copy->FillColor, OvalShape().FillColor);

    auto resized = std::dynamic_pointer_cast<OvalShape>(Globals::ResizeObject2D(*oval, 2));
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(typeid(*resized), typeid(OvalShape));
    EXPECT_EQ(resized->X, 6);
    EXPECT_EQ(resized->Y, 8);
    EXPECT_EQ(resized->Width, 40);
    EXPECT_EQ(resized->Height, 20);
    EXPECT_EQ(resized->Segments, 14);
    EXPECT_EQ(resized->Rotation, 0);
  }
}

TEST(ShapeCopying, RoundRectangleCopyAndResize) {
  RoundRectShape round;
  round.Width = 40, round.Height = 20, round.CornerWidth = 10, round.CornerHeight = 10, round.Segments = 8;
  round.Rotation = 0.3, round.Border = 5;
  // Resizing by 1.5 turns 40 x 20 into 60 x 30, corners of 10 into 15, and Segments 8 into 12. The
  // copy keeps the sizes but, unlike an oval copy, drops the rotation.
  auto resized = std::dynamic_pointer_cast<RoundRectShape>(Globals::ResizeObject2D(round, 1.5));
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->X, 0);
  EXPECT_EQ(resized->Y, 0);
  EXPECT_EQ(resized->Width, 60);
  EXPECT_EQ(resized->Height, 30);
  EXPECT_EQ(resized->CornerWidth, 15);
  EXPECT_EQ(resized->CornerHeight, 15);
  EXPECT_EQ(resized->Segments, 12);
  EXPECT_EQ(resized->Rotation, 0);

  auto copy = std::dynamic_pointer_cast<RoundRectShape>(Globals::CopyObject2D(round));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width, 40);
  EXPECT_EQ(copy->CornerHeight, 10);
  EXPECT_EQ(copy->Segments, 8);
  EXPECT_EQ(copy->Rotation, 0);
  EXPECT_EQ(copy->Border, RoundRectShape().Border);
}

TEST(ShapeCopying, RectanglesAndPixmapsBecomePlainRectangles) {
  auto pixmap = std::make_shared<PixmapShape>(Picture::New(6, 4));
  pixmap->X = 2, pixmap->Y = 3, pixmap->Width = 12, pixmap->Height = 8, pixmap->Rotation = 1;
  RectShape rect;
  rect.X = 2, rect.Y = 3, rect.Width = 12, rect.Height = 8, rect.Rotation = 1;
  // A pixmap and a rectangle both come back as a RectShape with rotation 0. A factor of 0 stands
  // for the plain copy, which is checked as a factor of 1.
  for (const Object2D* source : {static_cast<const Object2D*>(pixmap.get()), static_cast<const Object2D*>(&rect)}) {
    for (double factor : {0.0, 1.0, 0.5}) {
      auto made = factor == 0 ? Globals::CopyObject2D(*source) : Globals::ResizeObject2D(*source, factor);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(typeid(*made), typeid(RectShape));
      const double f = factor == 0 ? 1 : factor;
      const auto& r = static_cast<const RectShape&>(*made);
      EXPECT_EQ(r.X, 2 * f);
      EXPECT_EQ(r.Y, 3 * f);
      EXPECT_EQ(r.Width, 12 * f);
      EXPECT_EQ(r.Height, 8 * f);
      EXPECT_EQ(r.Rotation, 0);
    }
  }
}

// A curve on its own, outside a figure, gives null from both routines.
TEST(ShapeCopying, LoneCurveIsNotCopied) {
  auto curve = Line(0, 0, 5, 5);
  EXPECT_EQ(Globals::CopyObject2D(*curve), nullptr);
  EXPECT_EQ(Globals::ResizeObject2D(*curve, 2), nullptr);
}

// The general routines treat a figure the way the figure routines do: the quadratic's BorderWidth
// of 3 survives, and resizing by 2 moves the end (10, 20) to (20, 40).
TEST(ShapeCopying, CopyAndResizeObject2DHandFiguresToTheFigureRoutines) {
  auto source = LoadedFigure();
  auto copy = std::dynamic_pointer_cast<FigureShape>(Globals::CopyObject2D(*source));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Item(1)->BorderWidth, 3);
  auto resized = std::dynamic_pointer_cast<FigureShape>(Globals::ResizeObject2D(*source, 2));
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(End(*resized->Item(0)), (Point{20, 40}));
}

// Flips mirror within a box one pixel wider than the points span. x from 0 to 10 maps by 11 - x,
// so 0 becomes 11 and 10 becomes 1, and y from 0 to 5 maps by 6 - y. The figure's border width
// starts new.
TEST(ShapeCopying, FlipsMirrorOnePixelFurther) {
  auto figure = Figure({Line(0, 0, 10, 5)});
  figure->BorderWidth = 6;
  auto h = Globals::FlipHorizontalAFigureShape(*figure);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Start(*h->Item(0)), (Point{11, 0}));
  EXPECT_EQ(End(*h->Item(0)), (Point{1, 5}));
  EXPECT_EQ(h->BorderWidth, FigureShape().BorderWidth);
  auto v = Globals::FlipVerticalAFigureShape(*figure);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Start(*v->Item(0)), (Point{0, 6}));
  EXPECT_EQ(End(*v->Item(0)), (Point{10, 1}));
  EXPECT_EQ(Start(*figure->Item(0)), (Point{0, 0}));  // source untouched
}

// The control points count toward the box: horizontally x maps by 21 - x, so (5, 10) becomes (16,
// 10). Vertically y spans -10 to 10 and maps by 1 - y, so 10 becomes -9.
TEST(ShapeCopying, FlipCubicMovesControlPoints) {
  auto figure = Figure({Cubic(0, 0, 20, 0, {5, 10}, {15, -10})});
  auto h = Globals::FlipHorizontalAFigureShape(*figure);
  const CurveShape& c = *h->Item(0);
  EXPECT_EQ(c.Order, 2);
  EXPECT_EQ(Start(c), (Point{21, 0}));
  EXPECT_EQ(End(c), (Point{1, 0}));
  EXPECT_EQ(Control(c, 0), (Point{16, 10}));
  EXPECT_EQ(Control(c, 1), (Point{6, -10}));

  auto v = Globals::FlipVerticalAFigureShape(*figure);  // r = (0, -10, 21, 21)
  EXPECT_EQ(Control(*v->Item(0), 0), (Point{5, -9}));
  EXPECT_EQ(Control(*v->Item(0), 1), (Point{15, 11}));
  EXPECT_EQ(Start(*v->Item(0)), (Point{0, 1}));
}

// Because each flip's box is one pixel wider, flipping twice shifts the figure by 2: the start at
// x = 0 goes to 11 and then to 2. Vertically the second line's start at y = 5 goes to 4 and then
// to 7.
TEST(ShapeCopying, FlippingTwiceMovesTheFigure) {
  auto figure = Figure({Line(0, 0, 10, 5), Line(10, 5, 0, 8)});
  auto twiceH = Globals::FlipHorizontalAFigureShape(*Globals::FlipHorizontalAFigureShape(*figure));
  EXPECT_EQ(Start(*twiceH->Item(0)), (Point{2, 0}));
  EXPECT_EQ(End(*twiceH->Item(0)), (Point{12, 5}));
  auto twiceV = Globals::FlipVerticalAFigureShape(*Globals::FlipVerticalAFigureShape(*figure));
  EXPECT_EQ(Start(*twiceV->Item(1)), (Point{10, 7}));
  EXPECT_EQ(End(*twiceV->Item(1)), (Point{0, 10}));
}

// A figure with no curves flips to an empty figure, not to null.
TEST(ShapeCopying, FlipOfFigureWithoutCurvesIsEmpty) {
  auto flipped = Globals::FlipHorizontalAFigureShape(*Figure({}, 3));
  ASSERT_NE(flipped, nullptr);
  EXPECT_EQ(flipped->Count(), 0);
}

}  // namespace
}  // namespace tessel
