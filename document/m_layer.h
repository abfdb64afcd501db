#pragma once

#include <cstdint>
#include <memory>

#include "document/m_undo_system.h"
#include "platform/picture.h"
#include "platform/pixel_buffer.h"

namespace tessel {

// A mask layer: a document-size picture (the layer object itself) whose pixels
// show only through the grey mask theMask, black showing and white hiding. The
// mask lives apart from the picture's own mask and joins the pixels only in the
// copies GetPicture and GetRect return. Each layer has its own undo ring.
class mLayer : public Picture {
 public:
  // A new layer, hidden everywhere (its mask is white), with an undo ring of
  // undoLevels slots; empty when its pictures cannot be made.
  static std::shared_ptr<mLayer> New(int width, int height, std::int32_t undoLevels);

  // Hides every pixel of the layer.
  void EraseMask();
  // A new picture of the layer's pixels carrying a copy of theMask as its mask.
  std::shared_ptr<Picture> GetPicture();
  // The same for one rectangle, grey (&h9E9E9E) where it lies outside the layer.
  std::shared_ptr<Picture> GetRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  // The layer's raw pixels, the layer itself.
  Picture& GetPictureWithoutMask() { return *this; }
  void SetVisible(bool b) { visible = b; }
  bool GetVisible() const { return visible; }

  std::shared_ptr<mUndoSystem> undo;
  std::shared_ptr<Picture> theMask;
  bool visible = true;

 protected:
  friend class Picture;
  mLayer(int width, int height, PixelBuffer&& pixels);
};

}  // namespace tessel
