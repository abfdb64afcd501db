#pragma once

#include <memory>

#include "graphics/m_rect.h"

namespace tessel {

class Graphics;
class Picture;
class TesselPicture;

// What a drawing tool draws into: the bound document's current surface (kept alive
// while bound), its drawing context, and its undo snapshot, the surface's last
// committed state, from which the shape tools wipe their previews.
struct ToolSurface {
  // Binds the document's current surface; an empty document unbinds.
  void Bind(const std::shared_ptr<TesselPicture>& picture);
  // Copies rectangle r of the snapshot back into the surface, pixel for pixel.
  // Nothing while unbound or without a snapshot.
  void Wipe(const mRect& r);

  std::shared_ptr<TesselPicture> thePicture;
  std::shared_ptr<Picture> surface;
  Graphics* mainG = nullptr;
  std::shared_ptr<Picture> erasingG;
};

}  // namespace tessel
