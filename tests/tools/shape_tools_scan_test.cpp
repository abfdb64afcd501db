// Every shape tool over a scan of directions and lengths at outline widths 1 to 6,
// with and without anti-aliasing, and over seeded random figures: the checker finds
// no pixel changed outside the rectangles the tool reports (to the view and to the
// undo ring) and, after a selection, nothing at all left in the surface.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "brushes/m_brush.h"
#include "document/tessel_picture.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/variant.h"
#include "stroke_check.h"
#include "support/picture_checks.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"

namespace tessel {
namespace {

using namespace tessel::testing;

constexpr int kWidth = 90, kHeight = 70;
constexpr Color kOutline(20, 40, 60);

// A pale pattern, so that neither a grey nor a white left behind goes unseen.
std::shared_ptr<Picture> Pattern() {
  auto p = Picture::New(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p->SetPixel(x, y, RGB(150 + (x * 7) % 100, 150 + (y * 11) % 100, 150 + ((x + y) * 5) % 100));
  return p;
}

struct Settings {
  int width = 1;
  bool aliased = false;
  bool filled = true;
  bool outlined = true;
  bool selecting = false;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "width " << s.width << (s.aliased ? " aliased" : "") << (s.filled ? " filled" : "")
             << (s.outlined ? " outlined" : "") << (s.selecting ? " selecting" : "");
}

// A tool bound to a patterned document, wired as the document window wires it.
template <class Tool>
struct Rig {
  Rig() {
    doc->SetBackgroundPicture(*Pattern());
    if constexpr (std::is_same_v<Tool, mCurveDrawEngine>) {
      tool.Init(brush, false);
      tool.SetPicture(doc);
      tool.RefreshThisRect = [this](const mRect& r) { check.Repaint(r); };
    } else {
      tool.Init(brush);
      tool.SetG(doc);
      tool.UpdateDisplay = [this](const mRect& r) { check.Repaint(r); };
    }
    tool.NewShape = [this](const mRect& r, auto&&...) { check.Commit(r); };
    check.commitRepaints = true;  // the window repaints NewShape's rectangle
  }

  void Apply(const Settings& s) {
    doc->setoldrenderer(s.aliased);
    doc->SetPenSize(s.width);
    doc->SetPenColor(kOutline);
    tool.SetSelecting(s.selecting);
    tool.SetBorderSize(s.width);
    tool.SetBorderColor(kOutline);
    tool.SetFilled(s.filled);
    tool.SetOutlined(s.outlined);
  }

  ::testing::AssertionResult Run(const Settings& s, const std::vector<StrokePath>& strokes) {
    Apply(s);
    auto result = check.Run(tool, strokes);
    if (result && s.selecting && !SamePixels(*doc->GetCanvas(), *doc->GetErasingGraphics()))
      return ::testing::AssertionFailure() << "a selection left pixels in the surface";
    return result;
  }

  std::shared_ptr<TesselPicture> doc = std::make_shared<TesselPicture>(kWidth, kHeight, 72, "Scan");
  std::shared_ptr<mBrush> brush = std::make_shared<mBrush>();
  Tool tool;
  StrokeCheck check{doc};
};

using Point = std::pair<std::int32_t, std::int32_t>;

// The drags from a to b, at most `step` pixels apart on each axis, ending on b.
StrokePath Walk(Point a, Point b, int step) {
  const int n = std::max(1, (std::max(std::abs(b.first - a.first), std::abs(b.second - a.second)) + step - 1) / step);
  StrokePath path{a};
  for (int i = 1; i <= n; ++i)
    path.push_back({a.first + (b.first - a.first) * i / n, a.second + (b.second - a.second) * i / n});
  path.push_back(b);  // the release
  return path;
}

// The curve tool's strokes, while it makes lines, for a figure through the points:
// a press at the first dragged to the second, a click at every further point, and a
// click on the last end's handle, which finishes the figure.
std::vector<StrokePath> LineFigure(const std::vector<Point>& points) {
  std::vector<StrokePath> strokes{{points[0], points[1], points[1]}};
  for (std::size_t i = 2; i < points.size(); ++i) strokes.push_back({points[i]});
  strokes.push_back({points.back()});
  return strokes;
}

// Segment ends in 32 directions from the middle, at lengths from 1 to 32 pixels.
std::vector<Point> ScanEnds() {
  std::vector<Point> ends;
  for (int d = 0; d < 32; ++d)
    for (int length : {1, 2, 3, 5, 8, 13, 21, 32}) {
      const double a = d * std::numbers::pi / 16;
      ends.push_back(
          {kWidth / 2 + int(std::lround(length * std::cos(a))), kHeight / 2 + int(std::lround(length * std::sin(a)))});
    }
  return ends;
}

std::vector<Settings> ScanSettings() {
  std::vector<Settings> all;
  for (bool aliased : {false, true})
    for (int width = 1; width <= 6; ++width) all.push_back({width, aliased, true, true, false});
  for (bool aliased : {false, true}) all.push_back({1, aliased, false, true, true});
  return all;
}

TEST(ShapeToolsScan, CurveSegmentsInEveryDirection) {
  Rig<mCurveDrawEngine> rig;
  rig.tool.SetOrder(0);
  const Point middle{kWidth / 2, kHeight / 2};
  for (const Settings& s : ScanSettings())
    for (Point end : ScanEnds()) {
      if (end == middle) continue;
      ASSERT_TRUE(rig.Run(s, LineFigure({middle, end}))) << s << " to " << end.first << "," << end.second;
    }
}

// The two figures of the report: a one-pixel line whose smoothing reached above its
// rectangle, and a selection that left a grey pixel before its start.
TEST(ShapeToolsScan, CurveFiguresThatOnceReachedPastTheirRectangles) {
  Rig<mCurveDrawEngine> rig;
  rig.tool.SetOrder(0);
  ASSERT_TRUE(rig.Run(Settings{}, LineFigure({{40, 40}, {28, 47}})));
  ASSERT_TRUE(rig.Run(Settings{1, false, false, true, true}, LineFigure({{27, 45}, {35, 35}, {52, 32}})));
}

template <class Tool>
void ScanBoxOrFreeHand() {
  Rig<Tool> rig;
  const Point middle{kWidth / 2, kHeight / 2};
  for (const Settings& s : ScanSettings())
    for (Point end : ScanEnds())
      ASSERT_TRUE(rig.Run(s, {Walk(middle, end, 5)})) << s << " to " << end.first << "," << end.second;
}

TEST(ShapeToolsScan, OvalsInEveryDirection) { ScanBoxOrFreeHand<mOvalDrawEngine>(); }
TEST(ShapeToolsScan, RectanglesInEveryDirection) { ScanBoxOrFreeHand<mRectDrawEngine>(); }
TEST(ShapeToolsScan, RoundRectanglesInEveryDirection) { ScanBoxOrFreeHand<mRoundRectDrawEngine>(); }
TEST(ShapeToolsScan, FreeHandInEveryDirection) { ScanBoxOrFreeHand<mFreeDrawEngine>(); }

Settings RandomSettings(std::mt19937& random) {
  Settings s;
  s.width = std::uniform_int_distribution(1, 6)(random);
  s.aliased = random() % 2;
  s.selecting = random() % 4 == 0;
  s.filled = random() % 2;
  s.outlined = s.selecting || random() % 4 != 0;
  return s;
}

// Points over the document and a little beyond its edges.
Point RandomPoint(std::mt19937& random) {
  return {std::uniform_int_distribution(-8, kWidth + 8)(random),
          std::uniform_int_distribution(-8, kHeight + 8)(random)};
}

bool NearHandle(Point p, const std::vector<Point>& handles) {
  for (Point h : handles)
    if (std::abs(p.first - h.first) <= 5 && std::abs(p.second - h.second) <= 5) return true;
  return false;
}

// A figure of one to three segments of one kind (0 line, 1 quadratic, 2 cubic): the
// end point, then the control points the kind uses, each a press dragged to where
// it belongs; every press that starts a segment misses the handles of the segment
// before it.
std::vector<StrokePath> RandomCurveFigure(std::mt19937& random, int order) {
  std::vector<StrokePath> strokes;
  const int segments = std::uniform_int_distribution(1, 3)(random);
  std::vector<Point> handles;
  Point last = RandomPoint(random);
  for (int i = 0; i < segments; ++i) {
    Point end = RandomPoint(random);
    while (NearHandle(end, handles) || end == last) end = RandomPoint(random);
    strokes.push_back(i == 0 ? StrokePath{last, RandomPoint(random), end, end} : StrokePath{end, end});
    handles = {last, end};
    for (int c = 0; c < order; ++c) {
      const Point control = RandomPoint(random);
      strokes.push_back({RandomPoint(random), control, control});
      handles.push_back(control);
    }
    last = end;
  }
  strokes.push_back({last});  // a click on the end handle finishes the figure
  return strokes;
}

TEST(ShapeToolsScan, SeededRandomCurveFigures) {
  Rig<mCurveDrawEngine> rig;
  std::mt19937 random(29);
  for (int n = 0; n < 400; ++n) {
    const Settings s = RandomSettings(random);
    const int order = std::uniform_int_distribution(0, 2)(random);
    rig.tool.SetOrder(order);
    ASSERT_TRUE(rig.Run(s, RandomCurveFigure(random, order))) << "figure " << n << ", kind " << order << ", " << s;
  }
}

TEST(ShapeToolsScan, SeededRandomStrokesOfTheOtherTools) {
  std::mt19937 random(26);
  Rig<mOvalDrawEngine> oval;
  Rig<mRectDrawEngine> rect;
  Rig<mRoundRectDrawEngine> round;
  Rig<mFreeDrawEngine> free;
  for (int n = 0; n < 150; ++n) {
    const Settings s = RandomSettings(random);
    // A wandering stroke of a few legs, each walked in small steps as a pointer moves.
    StrokePath path{RandomPoint(random)};
    const int legs = std::uniform_int_distribution(1, 4)(random);
    for (int leg = 0; leg < legs; ++leg) {
      StrokePath walk = Walk(path.back(), RandomPoint(random), std::uniform_int_distribution(1, 5)(random));
      path.insert(path.end(), walk.begin() + 1, walk.end() - 1);
    }
    path.push_back(path.back());
    ASSERT_TRUE(oval.Run(s, {path})) << "stroke " << n << ", " << s;
    ASSERT_TRUE(rect.Run(s, {path})) << "stroke " << n << ", " << s;
    ASSERT_TRUE(round.Run(s, {path})) << "stroke " << n << ", " << s;
    ASSERT_TRUE(free.Run(s, {path})) << "stroke " << n << ", " << s;
  }
}

}  // namespace
}  // namespace tessel
