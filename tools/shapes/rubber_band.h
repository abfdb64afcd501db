#pragma once

#include <cstdint>
#include <optional>

#include "graphics/m_rect.h"

namespace tessel {

struct ToolSurface;

// The rubber band of the box tools: the press point, the previous pointer
// position, and whether a band drawn from them stands in the surface. A band lies
// inside the box of its two corners, so the box grown by 10 pixels (aRect) is
// where it is wiped and what the view repaints.
struct RubberBand {
  // Starts a gesture. A band left by a gesture whose release never came is wiped
  // first, and its area returned for repainting.
  std::optional<mRect> Press(ToolSurface& target, std::int32_t x, std::int32_t y);
  // Wipes the band standing in the surface, if any; aRect becomes its area.
  void Wipe(ToolSurface& target);
  // A band was drawn for the pointer at (x, y).
  void Moved(std::int32_t x, std::int32_t y);
  // Ends the gesture; false when no press began it.
  bool Release();
  // The pointer is back at the press point (or never left it).
  bool AtPressPoint() const { return x1 == x0 && y1 == y0; }

  // The press point.
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  // The press point after the press, then the point of the last band drawn.
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  // The area of the band last wiped: its corners' box grown by 10 pixels.
  mRect aRect;
  bool pressed = false;
  bool shown = false;
};

}  // namespace tessel
