#pragma once

#include <cstdint>

#include "graphics/m_point.h"
#include "graphics/m_rect.h"

namespace tessel {
class mPolygon;
}

// Rectangles and tests the drawing tools need on every mouse event: pure, no loops.
namespace tessel::Globals {

// The box of the segment grown by 10 pixels on every side: the rubber band's repaint area.
mRect GetLineRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The smallest box of whole pixels that holds both points (both corners included).
mRect GetLineMinRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The same rectangle as GetLineMinRect.
mRect MakeRectFromPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The polygon's stored box (x, y, width, height) as it stands; not recomputed.
mRect MakeRectFromPoly(const mPolygon& p);
// True when the straight-line distance between the points is at least limit.
bool hipotenusa(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t limit);
// The centre pixel of r.
mPoint GetCenter(const mRect& r);

}  // namespace tessel::Globals
