#include "graphics/gradient_painting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "brushes/m_gradient.h"
#include "graphics/color_ramp.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"

namespace tessel::Globals {

namespace {

using I64 = std::int64_t;

// Lines and discs are tested against the picture with this much room, so one that
// may touch an edge pixel is always drawn; the test only saves drawing what cannot
// change a pixel (a centre far outside puts most of them there).
constexpr I64 kMargin = 2;

// A free gradient whose lines lean so little that one crosses more than this many
// times the picture's width plus height between the top and bottom edges is
// painted as the horizontal gradient: its sweeps would never end in useful time.
constexpr double kFlattestRun = 64;

int ToInt(I64 v) { return int(std::clamp<I64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); }

I64 CentreX(const Picture& p, const mGradient& gradient) { return ToInt32(Round(p.Width() * (gradient.x / 100))); }
I64 CentreY(const Picture& p, const mGradient& gradient) { return ToInt32(Round(p.Height() * (gradient.y / 100))); }

// Whether something covering lo .. lo + span - 1 across an axis can touch 0 .. extent - 1.
bool Touches(I64 lo, I64 span, I64 extent) { return lo <= extent - 1 + kMargin && lo + span - 1 >= -kMargin; }

struct LineRange {
  I64 first;
  I64 last;
};

// Of the lines k = 0 .. count - 1 of a sweep, line k lying dir * k pixels past the
// first, which covers lo .. lo + span - 1 across the sweep: the range that can touch
// 0 .. extent - 1 (empty when first > last). The lines move steadily one way, so
// the ones that touch form one run.
LineRange VisibleLines(I64 lo, I64 span, int dir, I64 count, I64 extent) {
  I64 first, last;
  if (dir > 0) {
    first = -(lo + span - 1) - kMargin;
    last = extent - 1 - lo + kMargin;
  } else {
    first = lo - (extent - 1) - kMargin;
    last = lo + span - 1 + kMargin;
  }
  return {std::max<I64>(first, 0), std::min(last, count - 1)};
}

// The line painters' sweep: each line one colour step further than the one before,
// the step taken before it is drawn. Lines outside the picture only take their step.
template <class DrawLine>
void Sweep(Graphics& g, ColorRamp& ramp, I64 lo, I64 span, int dir, I64 count, I64 extent, DrawLine draw) {
  const LineRange lines = VisibleLines(lo, span, dir, count, extent);
  if (lines.first > lines.last) return;
  ramp.Skip(lines.first);
  for (I64 k = lines.first; k <= lines.last; ++k) {
    ramp.Step();
    g.ForeColor = ramp.Current();
    draw(k);
    YieldToEventLoop();
  }
}

// The horizontal and vertical painters: the line through the centre in color1, then
// lines one pixel apart on both sides of it, to the near edge and one line past the
// far edge (harmless: it is clipped). line(at) draws at a place across the lines.
template <class Line>
void PaintParallelLines(Graphics& g, const mGradient& gradient, I64 centre, I64 extent, I64 pen, Line line) {
  ColorRamp ramp(gradient.color1, gradient.color2, double(std::max(centre, extent - centre)));
  g.ForeColor = ramp.Current();
  if (Touches(centre, pen, extent)) line(centre);
  if (centre > 0) Sweep(g, ramp, centre - 1, pen, -1, centre, extent, [&](I64 k) { line(centre - 1 - k); });
  ramp.Restart();
  if (centre < extent)
    Sweep(g, ramp, centre + 1, pen, +1, extent - centre, extent, [&](I64 k) { line(centre + 1 + k); });
}

// Discs of radius R down to 1 around (cx, cy), the first in the ramp's starting
// colour and each next one step further. Discs smaller than the distance to the
// picture miss it, and so do all after them.
void PaintDiscs(Picture& p, ColorRamp& ramp, I64 cx, I64 cy, I64 radius) {
  Graphics& g = p.GetGraphics();
  const double dx = double(std::max<I64>({0, -cx, cx - p.Width()}));
  const double dy = double(std::max<I64>({0, -cy, cy - p.Height()}));
  const double nearest = std::sqrt(dx * dx + dy * dy);
  for (I64 i = radius; i >= 1; --i) {
    if (double(i + kMargin) < nearest) break;
    g.ForeColor = ramp.Current();
    g.FillOval(ToInt(cx - i), ToInt(cy - i), ToInt(2 * i), ToInt(2 * i));
    ramp.Step();
    YieldToEventLoop();
  }
}

// Fills the part of a rectangle, placed anywhere, that lies inside the picture.
void FillClipped(Picture& p, I64 x, I64 y, I64 w, I64 h) {
  const I64 x0 = std::max<I64>(x, 0), y0 = std::max<I64>(y, 0);
  const I64 x1 = std::min<I64>(x + w, p.Width()), y1 = std::min<I64>(y + h, p.Height());
  if (x0 < x1 && y0 < y1) p.GetGraphics().FillRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
}

}  // namespace

void MakeGradient(Picture& picture, mGradient& gradient) {
  const std::string& type = gradient.type;
  if (type == "o") {
    MakeCircleGradient(picture, gradient);
  } else if (type == "i") {
    constexpr Color kWhite(255, 255, 255);
    if (gradient.color1 == kWhite) gradient.color1 = RGB(254, 254, 254);
    if (gradient.color2 == kWhite) gradient.color2 = RGB(254, 254, 254);
    MakeCircleInsetGradient(picture, gradient);
  } else if (type == "h") {
    MakeHorizGradient(picture, gradient);
  } else if (type == "v") {
    MakeVerticGradient(picture, gradient);
  } else if (type == "r") {
    MakeSquareGradient(picture, gradient);
  } else if (type == "f") {
    MakeFreeGradient(picture, gradient);
  }
}

void MakeCircleGradient(Picture& picture, const mGradient& gradient) {
  const I64 cx = CentreX(picture, gradient), cy = CentreY(picture, gradient);
  const double mx = double(std::max(cx, picture.Width() - cx)), my = double(std::max(cy, picture.Height() - cy));
  const I64 radius = ToInt32(Ceil(std::sqrt(mx * mx + my * my)));
  ColorRamp ramp(gradient.color2, gradient.color1, double(radius));
  PaintDiscs(picture, ramp, cx, cy, radius);
}

void MakeCircleInsetGradient(Picture& picture, const mGradient& gradient) {
  const I64 cx = CentreX(picture, gradient), cy = CentreY(picture, gradient);
  const I64 radius = std::max({cx, picture.Width() - cx, cy, picture.Height() - cy});
  ColorRamp ramp(gradient.color2, gradient.color1, double(radius));
  Graphics& g = picture.GetGraphics();
  g.ForeColor = ramp.Current();
  g.FillRect(0, 0, picture.Width(), picture.Height());
  PaintDiscs(picture, ramp, cx, cy, radius);
}

void MakeHorizGradient(Picture& picture, const mGradient& gradient) {
  Graphics& g = picture.GetGraphics();
  const int w = picture.Width();
  PaintParallelLines(g, gradient, CentreY(picture, gradient), picture.Height(), std::max(1, g.PenHeight),
                     [&](I64 y) { g.DrawLine(0, int(y), w, int(y)); });
}

void MakeVerticGradient(Picture& picture, const mGradient& gradient) {
  Graphics& g = picture.GetGraphics();
  const int h = picture.Height();
  PaintParallelLines(g, gradient, CentreX(picture, gradient), picture.Width(), std::max(1, g.PenWidth),
                     [&](I64 x) { g.DrawLine(int(x), 0, int(x), h); });
}

void MakeSquareGradient(Picture& picture, const mGradient& gradient) {
  const I64 w = picture.Width(), h = picture.Height();
  const I64 cx = CentreX(picture, gradient), cy = CentreY(picture, gradient);
  const I64 radius = std::max({cx, w - cx, cy, h - cy});
  ColorRamp ramp(gradient.color2, gradient.color1, double(radius));
  Graphics& g = picture.GetGraphics();
  const Color pen = g.ForeColor;
  // Square k spans cx - radius + k .. cx + radius - k (exclusive), one pixel smaller on
  // every side than the one before and drawn over it, so of each square only its
  // one-pixel frame survives: painting the frames straight into the picture gives
  // the same pixels as nesting whole squares, for any centre. The squares that cover
  // the whole picture are hidden by the last of them, so painting starts there.
  const I64 first = std::min({radius - cx, radius - cy, cx + radius - w, cy + radius - h});
  ramp.Skip(first);
  for (I64 k = first; k < radius; ++k) {
    const I64 left = cx - radius + k, top = cy - radius + k, side = 2 * (radius - k);
    if (left >= w || top >= h || left + side <= 0 || top + side <= 0) break;  // so are all inside it
    g.ForeColor = ramp.Current();
    FillClipped(picture, left, top, side, 1);
    FillClipped(picture, left, top + side - 1, side, 1);
    FillClipped(picture, left, top + 1, 1, side - 2);
    FillClipped(picture, left + side - 1, top + 1, 1, side - 2);
    ramp.Step();
    YieldToEventLoop();
  }
  g.ForeColor = pen;
}

void MakeFreeGradient(Picture& picture, const mGradient& gradient) {
  const I64 w = picture.Width(), h = picture.Height();
  const double slope = gradient.slope;
  // Also catches a slope of 0 (an endless run) and one that is not a number.
  if (!(std::abs(double(h) / slope) <= kFlattestRun * double(w + h))) {
    MakeHorizGradient(picture, gradient);
    return;
  }
  const I64 cx = ToInt32(gradient.x * (double(w) / 100)), cy = ToInt32(gradient.y * (double(h) / 100));
  // The centre line runs from (x1, 0) on the top edge to (x2, h) just below the bottom.
  const I64 x1 = ToInt32(double(cx) + double(cy) / slope), x2 = ToInt32(double(cx) - double(h - cy) / slope);
  const float distance = float(std::max({x1, x2, w - x1, w - x2}));
  ColorRamp ramp(gradient.color1, gradient.color2, double(distance));

  Graphics& g = picture.GetGraphics();
  g.UseOldRenderer = true;
  const I64 span = std::abs(x1 - x2) + std::max(1, g.PenWidth);
  auto line = [&](I64 top, I64 bottom) { g.DrawLine(int(top), 0, int(bottom), int(h)); };
  g.ForeColor = ramp.Current();
  if (Touches(std::min(x1, x2), span, w)) line(x1, x2);

  // The centre line moved one pixel further each time, until the named end leaves the picture.
  auto leftwards = [&](bool untilBottomLeaves) {
    const I64 top = x1 - 1, bottom = x2 - 1;
    const I64 count = std::max<I64>(0, (untilBottomLeaves ? bottom : top) + 1);
    Sweep(g, ramp, std::min(top, bottom), span, -1, count, w, [&](I64 k) { line(top - k, bottom - k); });
  };
  auto rightwards = [&](bool untilBottomLeaves) {
    const I64 top = x1 + 1, bottom = x2 + 1;
    const I64 count = std::max<I64>(0, w - (untilBottomLeaves ? bottom : top) + 1);
    Sweep(g, ramp, std::min(top, bottom), span, +1, count, w, [&](I64 k) { line(top + k, bottom + k); });
  };
  if (slope > 0) {
    leftwards(false);
    ramp.Restart();
    rightwards(true);
  } else {
    rightwards(false);
    ramp.Restart();
    leftwards(true);
  }
  g.UseOldRenderer = false;
}

std::shared_ptr<Picture> MakeAPictureFromGradient(mGradient& gradient, std::int32_t width, std::int32_t height) {
  auto picture = Picture::New(width, height);
  if (picture) MakeGradient(*picture, gradient);
  return picture;
}

}  // namespace tessel::Globals
