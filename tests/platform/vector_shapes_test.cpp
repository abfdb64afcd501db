/*
 * Draws each kind of vector shape onto small white pictures and probes chosen pixels to check
 * placement, clockwise rotation, segments bent by control points, fill and border opacity, drawing
 * without anti-aliasing, corners, arcs, pixmaps with source rectangles and masks, the kind
 * hierarchy seen through Variant, and the figure's list of curves.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/pictures/picture.h"
#include "platform/runtime/variant.h"
#include "platform/shapes/vector_shapes.h"

namespace tessel {
namespace {

constexpr double kPi = std::numbers::pi;
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

// A pixel counts as dark when its channels average below 100, which tolerates the grey an
// anti-aliased edge leaves on white.
bool IsDark(const Picture& p, int x, int y) {
  const Color c = p.Pixel(x, y);
  return c.red + c.green + c.blue < 3 * 100;
}
bool IsWhite(const Picture& p, int x, int y) { return p.Pixel(x, y) == kWhite; }

// Builds a segment from (x, y) to (x2, y2); left at its default Order it is drawn straight, and
// callers set Order and control points to bend it.
std::shared_ptr<CurveShape> Curve(double x, double y, double x2, double y2) {
  auto c = std::make_shared<CurveShape>();
  c->X = x, c->Y = y, c->X2 = x2, c->Y2 = y2;
  return c;
}

TEST(VectorShapes, NewShapesFillBlackWithAFullBorder) {
  RectShape rect;
  EXPECT_EQ(rect.FillColor, kBlack);
  EXPECT_EQ(rect.BorderColor, kBlack);
  EXPECT_EQ(rect.Fill, 100);
  EXPECT_EQ(rect.Border, 100);
  EXPECT_EQ(rect.Rotation, 0);
}

TEST(VectorShapes, OvalIsCentredOnItsPositionPlusOffset) {
  auto p = Picture::New(20, 20);
  OvalShape oval;
  oval.Width = 10, oval.Height = 10;
  // The 10 by 10 oval centred at the offset (5, 5) spans x from 0 to 10, so (11, 5) is outside it
  // and the corner (0, 0) lies outside the curve.
  p->GetGraphics().DrawObject(oval, 5, 5);
  EXPECT_EQ(p->Pixel(5, 5), kBlack);
  EXPECT_TRUE(IsWhite(*p, 0, 0));
  EXPECT_TRUE(IsWhite(*p, 11, 5));

  // The position and the offset add up.
  auto q = Picture::New(20, 20);
  oval.X = 3, oval.Y = 2;
  q->GetGraphics().DrawObject(oval, 2, 3);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(q->Pixel(x, y), p->Pixel(x, y)) << x << "," << y;
}

TEST(VectorShapes, RotatedRectangleStandsUpright) {
  auto p = Picture::New(24, 24);
  RectShape rect;
  // Turned a quarter, the 20 by 2 bar centred at (12, 12) runs from y 2 to 22 across x 11 to 13,
  // so points above and below the centre are dark and points left and right of it stay white.
  rect.X = 12, rect.Y = 12, rect.Width = 20, rect.Height = 2, rect.Rotation = kPi / 2;
  p->GetGraphics().DrawObject(rect, 0, 0);
  EXPECT_TRUE(IsDark(*p, 12, 4));
  EXPECT_TRUE(IsDark(*p, 11, 19));
  EXPECT_TRUE(IsWhite(*p, 4, 12));
  EXPECT_TRUE(IsWhite(*p, 19, 12));
}

TEST(VectorShapes, RotationTurnsClockwiseAboutThePosition) {
  // A thin wedge pointing right from the figure's position.
  FigureShape wedge;
  wedge.Append(Curve(0, -2, 12, 0));
  wedge.Append(Curve(12, 0, 0, 2));
  wedge.X = 15, wedge.Y = 15;
  struct Case {
    double rotation;
    int tipX, tipY;
  };
  // The tip at (12, 0) from the position (15, 15) lands at (25, 15) unturned; a positive quarter
  // turn moves it to (15, 25), below the position, which is clockwise with y growing downwards.
  for (const Case c : {Case{0, 25, 15}, Case{kPi / 2, 15, 25}, Case{-kPi / 2, 15, 5}, Case{kPi, 5, 15}}) {
    auto p = Picture::New(30, 30);
    wedge.Rotation = c.rotation;
    p->GetGraphics().DrawObject(wedge, 0, 0);
    EXPECT_TRUE(IsDark(*p, c.tipX, c.tipY)) << c.rotation;
    EXPECT_TRUE(IsWhite(*p, 30 - c.tipX, 30 - c.tipY)) << c.rotation;
  }
}

TEST(VectorShapes, FigureDrawsEachSegmentAsItsControlPointsBendIt) {
  FigureShape figure;
  figure.Append(Curve(5, 35, 15, 5));  // line
  auto quad = Curve(15, 5, 35, 5);
  quad->Order = 1;
  // A quadratic's midpoint is a quarter of each end plus half the control point: (15 + 50 + 35) /
  // 4 = 25 and (5 + 50 + 5) / 4 = 15.
  quad->ControlX(0) = 25, quad->ControlY(0) = 25;  // bends it down to (25, 15)
  figure.Append(quad);
  auto cubic = Curve(35, 5, 55, 5);
  cubic->Order = 2;
  cubic->ControlX(0) = 40, cubic->ControlY(0) = 35;
  // A cubic's midpoint is (P0 + 3 C0 + 3 C1 + P1) / 8: (35 + 120 + 150 + 55) / 8 = 45 and (5 + 105
  // + 105 + 5) / 8 = 27.5, hence the probe at (45, 27).
  cubic->ControlX(1) = 50, cubic->ControlY(1) = 35;  // bends it down to (45, 27.5)
  figure.Append(cubic);
  figure.Fill = 0;
  figure.BorderWidth = 2;

  auto p = Picture::New(60, 40);
  p->GetGraphics().DrawObject(figure, 0, 0);
  EXPECT_TRUE(IsDark(*p, 10, 20));   // middle of the line
  EXPECT_TRUE(IsDark(*p, 25, 15));   // middle of the quadratic
  EXPECT_TRUE(IsWhite(*p, 25, 5));   // its chord is not drawn
  EXPECT_TRUE(IsDark(*p, 45, 27));   // middle of the cubic
  EXPECT_TRUE(IsWhite(*p, 45, 5));   // nor is the cubic's
  EXPECT_TRUE(IsDark(*p, 30, 19));   // the closing line from (55, 5) back to (5, 35)
  EXPECT_TRUE(IsWhite(*p, 25, 30));  // no fill
}

TEST(VectorShapes, FigureOffsetMovesItsPoints) {
  FigureShape triangle;
  triangle.Append(Curve(0, 0, 10, 0));
  triangle.Append(Curve(10, 0, 10, 10));
  triangle.Append(Curve(10, 10, 0, 0));
  triangle.Border = 0;
  auto p = Picture::New(20, 20);
  p->GetGraphics().DrawObject(triangle, 5, 3);
  // The triangle (0, 0), (10, 0), (10, 10) covers the points above the diagonal y = x; its point
  // (8, 2), moved by (5, 3), is (13, 5), while (7, 11) comes from (2, 8), below the diagonal.
  EXPECT_EQ(p->Pixel(13, 5), kBlack);  // inside the upper-right half, moved by (5, 3)
  EXPECT_TRUE(IsWhite(*p, 7, 11));     // the lower-left half stays white
  EXPECT_TRUE(IsWhite(*p, 2, 2));
}

TEST(VectorShapes, LoneCurveDrawsOnlyItsOutline) {
  auto curve = Curve(2, 18, 22, 18);
  // Order 1 with its control point at (12, 0) puts the midpoint at y = (18 + 0 + 18) / 4 = 9.
  curve->Order = 1;
  curve->ControlX(0) = 12, curve->ControlY(0) = 0;
  curve->BorderWidth = 2;
  auto p = Picture::New(24, 20);
  p->GetGraphics().DrawObject(*curve, 0, 0);
  EXPECT_TRUE(IsDark(*p, 12, 9));    // its middle, at y = 9
  EXPECT_TRUE(IsWhite(*p, 12, 14));  // nothing filled below it
}

TEST(VectorShapes, FillAndBorderOpacities) {
  struct Case {
    double fill, border;
    bool centreFilled, edgeDrawn;
  };
  for (const Case c :
       {Case{100, 100, true, true}, Case{0, 100, false, true}, Case{100, 0, true, false}, Case{0, 0, false, false}}) {
    RectShape rect;
    rect.X = 10, rect.Y = 10, rect.Width = 10, rect.Height = 10;
    rect.BorderWidth = 2;
    rect.FillColor = Color(255, 0, 0);
    rect.BorderColor = Color(0, 0, 255);
    rect.Fill = c.fill, rect.Border = c.border;
    auto p = Picture::New(20, 20);
    p->GetGraphics().DrawObject(rect, 0, 0);
    EXPECT_EQ(p->Pixel(10, 10), c.centreFilled ? Color(255, 0, 0) : kWhite) << c.fill << " " << c.border;
    // The outline runs along x = 5, one pixel either side.
    EXPECT_EQ(p->Pixel(4, 10), c.edgeDrawn ? Color(0, 0, 255) : kWhite) << c.fill << " " << c.border;
  }
}

TEST(VectorShapes, HalfFillBlendsHalfway) {
  RectShape rect;
  // Fill is a percentage opacity: black at 50 over white gives about 127 in each channel, with a
  // margin for rounding.
  rect.X = 5, rect.Y = 5, rect.Width = 10, rect.Height = 10, rect.Border = 0, rect.Fill = 50;
  auto p = Picture::New(10, 10);
  p->GetGraphics().DrawObject(rect, 0, 0);
  const Color c = p->Pixel(5, 5);
  EXPECT_NEAR(c.red, 127, 2);
  EXPECT_EQ(c.red, c.green);
}

TEST(VectorShapes, WithoutAntiAliasingOnlyPureColoursAppear) {
  auto p = Picture::New(20, 20);
  p->GetGraphics().UseOldRenderer = true;
  OvalShape oval;
  oval.X = 10, oval.Y = 10, oval.Width = 15, oval.Height = 9, oval.Rotation = 0.3;
  p->GetGraphics().DrawObject(oval, 0, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(p->Pixel(x, y) == kWhite || p->Pixel(x, y) == kBlack);
}

TEST(VectorShapes, RoundedRectangleLeavesItsCornersOut) {
  RoundRectShape shape;
  shape.X = 10, shape.Y = 10, shape.Width = 20, shape.Height = 20, shape.CornerWidth = 12, shape.CornerHeight = 12,
  shape.Border = 0;
  auto p = Picture::New(20, 20);
  p->GetGraphics().DrawObject(shape, 0, 0);
  EXPECT_TRUE(IsWhite(*p, 0, 0));
  EXPECT_TRUE(IsWhite(*p, 19, 19));
  EXPECT_EQ(p->Pixel(10, 0), kBlack);
  EXPECT_EQ(p->Pixel(0, 10), kBlack);
}

TEST(VectorShapes, ArcSweepsClockwiseFromTheRight) {
  ArcShape arc;
  // A quarter sweep starting at the right and turning clockwise, with y growing downwards, covers
  // only the lower right quadrant.
  arc.X = 10, arc.Y = 10, arc.Width = 16, arc.Height = 16, arc.ArcAngle = kPi / 2, arc.Border = 0;
  auto p = Picture::New(20, 20);
  p->GetGraphics().DrawObject(arc, 0, 0);
  EXPECT_TRUE(IsDark(*p, 13, 13));  // lower right
  EXPECT_TRUE(IsWhite(*p, 13, 6));
  EXPECT_TRUE(IsWhite(*p, 6, 13));
}

TEST(VectorShapes, PixmapDrawsItsSourceRectangleScaledIntoItsBox) {
  auto source = Picture::New(2, 2);
  source->SetPixel(0, 0, Color(255, 0, 0));
  source->SetPixel(1, 0, Color(0, 255, 0));
  source->SetPixel(0, 1, Color(0, 0, 255));
  source->SetPixel(1, 1, Color(0, 0, 0));
  PixmapShape shape(source);
  EXPECT_EQ(shape.Width, 2);
  EXPECT_EQ(shape.SourceHeight, 2);
  shape.Width = 4, shape.Height = 4;

  auto p = Picture::New(6, 6);
  // Without smooth scaling each source pixel fills a 2 by 2 block of the box in its exact colour.
  p->GetGraphics().SmoothScaling = false;
  p->GetGraphics().DrawObject(shape, 3, 3);  // box from (1, 1) to (5, 5)
  EXPECT_EQ(p->Pixel(1, 1), Color(255, 0, 0));
  EXPECT_EQ(p->Pixel(2, 2), Color(255, 0, 0));
  EXPECT_EQ(p->Pixel(4, 1), Color(0, 255, 0));
  EXPECT_EQ(p->Pixel(1, 4), Color(0, 0, 255));
  EXPECT_EQ(p->Pixel(4, 4), Color(0, 0, 0));
  EXPECT_EQ(p->Pixel(0, 0), kWhite);
  EXPECT_EQ(p->Pixel(5, 5), kWhite);

  // The right column alone, stretched over the box, through the picture's mask: a
  // new mask hides everything, and black shows the green pixel again.
  shape.SourceLeft = 1, shape.SourceWidth = 1;
  // Only the top pixel of the chosen column is uncovered, so the upper half of the box shows green
  // and the lower half stays white.
  source->Mask()->SetPixel(1, 0, kBlack);
  auto q = Picture::New(6, 6);
  q->GetGraphics().SmoothScaling = false;
  q->GetGraphics().DrawObject(shape, 3, 3);
  EXPECT_EQ(q->Pixel(1, 1), Color(0, 255, 0));
  EXPECT_EQ(q->Pixel(4, 2), Color(0, 255, 0));
  EXPECT_EQ(q->Pixel(1, 3), kWhite);
  EXPECT_EQ(q->Pixel(4, 4), kWhite);
}

TEST(VectorShapes, TypeTestsFindTheMostSpecialKind) {
  const Variant round(std::make_shared<RoundRectShape>());
  EXPECT_TRUE(round.Is<RoundRectShape>());
  EXPECT_TRUE(round.Is<RectShape>());
  EXPECT_TRUE(round.Is<Object2D>());
  EXPECT_FALSE(round.Is<OvalShape>());
  const Variant arc(std::make_shared<ArcShape>());
  // An arc also answers as an oval and as a rectangle, so Is checks the whole chain of kinds, not
  // only the exact one.
  EXPECT_TRUE(arc.Is<OvalShape>());
  EXPECT_TRUE(arc.Is<RectShape>());
  const Variant pixmap(std::make_shared<PixmapShape>(Picture::New(1, 1)));
  EXPECT_TRUE(pixmap.Is<RectShape>());
  EXPECT_FALSE(pixmap.Is<OvalShape>());
  const Variant curve(std::make_shared<CurveShape>());
  EXPECT_FALSE(curve.Is<RectShape>());
  EXPECT_FALSE(curve.Is<FigureShape>());
  EXPECT_TRUE(curve.Is<Object2D>());
}

TEST(VectorShapes, FigureKeepsTheVeryCurvesInOrder) {
  FigureShape figure;
  auto a = Curve(0, 0, 1, 1), b = Curve(1, 1, 2, 0);
  figure.Append(a);
  // A null curve is not appended, so the count stays two and the indices stay contiguous.
  figure.Append(nullptr);
  figure.Append(b);
  ASSERT_EQ(figure.Count(), 2);
  EXPECT_EQ(figure.Item(0), a);
  EXPECT_EQ(figure.Item(1), b);
  // Item gives null for any index outside 0 to Count() - 1.
  EXPECT_EQ(figure.Item(2), nullptr);
  EXPECT_EQ(figure.Item(-1), nullptr);
}

}  // namespace
}  // namespace tessel
