/*
 * Paint turns the gradient's percentage centre into pixels, works out how far the centre is from
 * the farther edge on each axis, and branches on the type: any type other than the six known ones
 * draws nothing. Channels holds the running colour as floats and steps it once per shape. Each new
 * pen is rounded from those floats, so it does not collect rounding error. Shapes are drawn from
 * the outside inwards, or outwards from the centre line, so each later shape covers the one
 * before.
 */
#pragma once
// The gradient painters written out the plain way (every disc, square and line
// drawn whole, the squares into a separate picture), to check that the program's
// painters, which leave out what cannot change a pixel, give the same pixels.

#include <algorithm>
#include <cmath>
#include <string>

#include "brushes/m_gradient.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"

namespace tessel::reference {

// Step is (to - from) / steps per channel, so after steps calls to Add the value arrives at to, up
// to float rounding; for example 0 to 100 in 10 steps gives steps of 10.
struct Channels {
  float value[3];
  float step[3];
  Channels(Color from, Color to, double steps) {
    const int a[3] = {from.red, from.green, from.blue}, b[3] = {to.red, to.green, to.blue};
    for (int c = 0; c < 3; ++c) {
      value[c] = float(a[c]);
      step[c] = float(double(b[c] - a[c]) / steps);
    }
  }
  void Add() {
    for (int c = 0; c < 3; ++c) value[c] = value[c] + step[c];
  }
  Color Pen() const { return RGB(ToInt32(value[0]), ToInt32(value[1]), ToInt32(value[2])); }
};

// Takes Channels by value, so the caller's copy does not change; draws r discs from radius r down
// to 1, the first in the starting colour, and radius 1 is a 2 x 2 oval around the centre.
inline void Discs(Graphics& g, Channels ch, int cx, int cy, int r) {
  for (int i = r; i >= 1; --i) {
    g.ForeColor = ch.Pen();
    g.FillOval(cx - i, cy - i, 2 * i, 2 * i);
    ch.Add();
  }
}

inline void Paint(Picture& p, const mGradient& gr) {
  Graphics& g = p.GetGraphics();
  const int w = p.Width(), h = p.Height();
  // x and y are percentages of the picture's width and height: x = 30 on a width of 37 gives 11.1,
  // which rounds to 11.
  const int cx = ToInt32(Round(w * (gr.x / 100))), cy = ToInt32(Round(h * (gr.y / 100)));
  // When the centre lies outside the picture, one of the two terms is negative and the other is
  // taken, so mx and my stay the distance to the far edge.
  const int mx = std::max(cx, w - cx), my = std::max(cy, h - cy);
  if (gr.type == "o") {
    // The circle's radius reaches the farthest corner: a centre of (50, 50) on 100 x 100 gives
    // sqrt(5000) = 70.7, which is ceiled to 71. It runs from color2 at the rim to color1 in the
    // middle.
    const int r = ToInt32(Ceil(std::sqrt(double(mx) * mx + double(my) * my)));
    Discs(g, Channels(gr.color2, gr.color1, r), cx, cy, r);
  } else if (gr.type == "i") {
    // The inset circle only reaches the farther edge, so the corners keep the color2 fill laid
    // down first.
    const int r = std::max(mx, my);
    g.ForeColor = gr.color2;
    g.FillRect(0, 0, w, h);
    Discs(g, Channels(gr.color2, gr.color1, r), cx, cy, r);
  } else if (gr.type == "h" || gr.type == "v") {
    const bool rows = gr.type == "h";
    const int c = rows ? cy : cx, n = rows ? h : w;
    auto line = [&](int at) { rows ? g.DrawLine(0, at, w, at) : g.DrawLine(at, 0, at, h); };
    // Both directions use the larger half as their step count, so only the far edge reaches
    // color2: a vertical gradient with cx = 3 on 10 columns steps in sevenths.
    const double d = std::max(c, n - c);
    g.ForeColor = gr.color1;
    line(c);
    Channels up(gr.color1, gr.color2, d);
    for (int at = c - 1; c > 0 && at >= 0; --at) {
      up.Add();
      g.ForeColor = up.Pen();
      line(at);
    }
    Channels down(gr.color1, gr.color2, d);
    // The loop goes up to n, one past the last row or column, just as the lines themselves run to
    // w or h.
    for (int at = c + 1; c < n && at <= n; ++at) {
      down.Add();
      g.ForeColor = down.Pen();
      line(at);
    }
  } else if (gr.type == "r") {
    const int r = std::max(mx, my);
    // The squares are drawn into a separate 2r x 2r picture, each one inset k on every side, down
    // to a square of zero size at k = r. That picture is then drawn with its middle on the centre.
    auto q = Picture::New(2 * r, 2 * r);
    Channels ch(gr.color2, gr.color1, r);
    for (int k = 0; k <= r; ++k) {
      q->GetGraphics().ForeColor = ch.Pen();
      q->GetGraphics().FillRect(k, k, 2 * r - 2 * k, 2 * r - 2 * k);
      ch.Add();
    }
    g.DrawPicture(*q, cx - r, cy - r);
  } else if (gr.type == "f") {
    const double s = gr.slope;
    // x1 and x2 are where the line of slope s through (fx, fy) crosses row 0 and row h. With fx =
    // fy = 50, h = 100 and s = 1, they are 100 and 0, so a positive slope rises to the right.
    const int fx = ToInt32(gr.x * (w / 100.0)), fy = ToInt32(gr.y * (h / 100.0));
    const int x1 = ToInt32(fx + fy / s), x2 = ToInt32(fx - (h - fy) / s);
    // The step count is the widest horizontal gap from either end of the line to either side of
    // the picture.
    const float d = float(std::max({x1, x2, w - x1, w - x2}));
    // Lines are drawn without anti-aliasing so that neighbouring lines do not blend; this is
    // turned back off before returning.
    g.UseOldRenderer = true;
    g.ForeColor = gr.color1;
    g.DrawLine(x1, 0, x2, h);
    // Shifts the line one pixel at a time in direction dir and stops once the end that trails in
    // that direction has passed the picture's side, so the whole line is then outside.
    auto sweep = [&](int dir, bool untilBottom) {
      Channels ch(gr.color1, gr.color2, d);
      for (int top = x1 + dir, bottom = x2 + dir;; top += dir, bottom += dir) {
        const int end = untilBottom ? bottom : top;
        if (dir < 0 ? end < 0 : end > w) break;
        ch.Add();
        g.ForeColor = ch.Pen();
        g.DrawLine(top, 0, bottom, h);
      }
    };
    // For a positive slope the top end is on the right, so the leftward sweep stops on the top end
    // and the rightward sweep on the bottom end; a negative slope swaps them.
    if (s > 0) {
      sweep(-1, false);
      sweep(+1, true);
    } else {
      sweep(+1, false);
      sweep(-1, true);
    }
    g.UseOldRenderer = false;
  }
}

}  // namespace tessel::reference
