#pragma once

#include <algorithm>
#include <cmath>

#include "graphics/m_rect.h"

namespace tessel {

// A rectangle holding both; a rectangle without area adds nothing, and a holds b
// unchanged when b lies inside it. A grown rectangle has whole-number edges, so
// turning its values into integers cannot cut off a row or column of either.
inline mRect UnionRect(const mRect& a, const mRect& b) {
  if (b.w <= 0 || b.h <= 0) return a;
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h) return a;
  const double left = std::floor(std::min(a.x, b.x)), top = std::floor(std::min(a.y, b.y));
  const double right = std::ceil(std::max(a.x + a.w, b.x + b.w));
  const double bottom = std::ceil(std::max(a.y + a.h, b.y + b.h));
  return mRect{left, top, right - left, bottom - top};
}

}  // namespace tessel
