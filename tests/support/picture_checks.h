#pragma once
// Small helpers for exact pixel checks on test pictures.

#include <cstring>
#include <memory>

#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"

namespace tessel::testing {

inline constexpr Color kWhite(255, 255, 255);
inline constexpr Color kRed(255, 0, 0);
inline constexpr Color kGreen(0, 255, 0);
inline constexpr Color kBlue(0, 0, 255);
inline constexpr Color kBlack(0, 0, 0);

// A new picture filled with one colour.
inline std::shared_ptr<Picture> Solid(int w, int h, Color c) {
  auto p = Picture::New(w, h);
  p->GetGraphics().ForeColor = c;
  p->GetGraphics().FillRect(0, 0, w, h);
  return p;
}

// Fills a rectangle of p with c, leaving the pen as it was.
inline void Paint(Picture& p, int x, int y, int w, int h, Color c) {
  Graphics& g = p.GetGraphics();
  const Color pen = g.ForeColor;
  g.ForeColor = c;
  g.FillRect(x, y, w, h);
  g.ForeColor = pen;
}

// True when every pixel of the rectangle (clipped to p) is c.
inline bool AllOf(const Picture& p, int x, int y, int w, int h, Color c) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col)
      if (p.Pixel(col, row) != c) return false;
  return true;
}

// The number of pixels of p that are exactly c.
inline int CountOf(const Picture& p, Color c) {
  int n = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) n += p.Pixel(x, y) == c;
  return n;
}

// True when two pictures have the same size and pixels.
inline bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// True when two pictures have the same size and bytes, alpha included.
inline bool SameBytes(const Picture& a, const Picture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.ConstBits(), b.ConstBits(), std::size_t(a.Width()) * std::size_t(a.Height()) * 4) == 0;
}

}  // namespace tessel::testing
