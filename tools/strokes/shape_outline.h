#pragma once

#include <cstdint>

#include "graphics/m_rect.h"
#include "platform/pictures/color.h"

namespace tessel {

class Graphics;
class Variant;
class mPolygon;

// Draws the closed polygon with its base points moved by (x, y), with g's pen as it
// stands, and returns the pixels it may have changed. The polygon's points are left
// at that place.
mRect OutlinePolygonAt(Graphics& g, mPolygon& polygon, std::int32_t x, std::int32_t y);

// Outlines a brush shape around the w x h dab whose top-left corner is (x, y), in
// colour c and width b, and returns the pixels it may have changed (no area when it
// drew nothing). g's pen colour becomes c even when nothing is drawn. The shape gets
// the outline settings (no fill, full border, width b, colour c), and a polygon its
// points at the dab. Pictures and figures without curves get no outline.
mRect DrawShapeOutline(Graphics& g, const Variant& shape, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h, std::int32_t b, Color c);

}  // namespace tessel
