/*
 * Tracks one box-tool gesture: Press resets both corners to the press point, Moved records the
 * corner of each band drawn, and Wipe erases that band from the surface.
 */
#include "tools/shapes/rubber_band.h"

#include "graphics/tool_geometry.h"
#include "tools/tool_surface.h"

namespace tessel {

std::optional<mRect> RubberBand::Press(ToolSurface& target, std::int32_t x, std::int32_t y) {
  std::optional<mRect> stale;
  if (shown) {
    Wipe(target);
    // Read after Wipe, which has just recomputed aRect from the old corners.
    stale = aRect;
  }
  pressed = true;
  x0 = x1 = x;
  y0 = y1 = y;
  return stale;
}

void RubberBand::Wipe(ToolSurface& target) {
  aRect = Globals::GetLineRect(x0, y0, x1, y1);
  if (shown) target.Wipe(aRect);
  shown = false;
}

void RubberBand::Moved(std::int32_t x, std::int32_t y) {
  shown = true;
  x1 = x;
  y1 = y;
}

bool RubberBand::Release() {
  const bool was = pressed;
  pressed = false;
  return was;
}

}  // namespace tessel
