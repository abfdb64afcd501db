/*
 * Keeps the bound document's surface, drawing context and undo snapshot, and restores preview
 * areas from that snapshot.
 */
#include "tools/tool_surface.h"

#include "document/tessel_picture.h"
#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"

namespace tessel {

void ToolSurface::Bind(const std::shared_ptr<TesselPicture>& picture) {
  thePicture = picture;
  // Each member is nulled when its source is missing, so an empty picture unbinds all four.
  surface = picture ? picture->GetCanvas() : nullptr;
  mainG = surface ? &surface->GetGraphics() : nullptr;
  erasingG = picture ? picture->GetErasingGraphics() : nullptr;
}

void ToolSurface::Wipe(const mRect& r) {
  if (!surface || !erasingG) return;
  const int x = ToInt32(r.x), y = ToInt32(r.y);
  // The rectangle is copied in place: source and destination share position (x, y).
  CopyPixels(*erasingG, x, y, ToInt32(r.w), ToInt32(r.h), *surface, x, y);
}

}  // namespace tessel
