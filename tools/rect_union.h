#pragma once

#include <algorithm>

#include "document/m_rect.h"

namespace tessel {

// The smallest rectangle holding both; a rectangle without area adds nothing.
inline mRect UnionRect(const mRect& a, const mRect& b) {
  if (b.w <= 0 || b.h <= 0) return a;
  if (a.w <= 0 || a.h <= 0) return b;
  const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const double right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return mRect{left, top, right - left, bottom - top};
}

}  // namespace tessel
