#include "graphics/filters/picture_blur.h"

#include <algorithm>
#include <cstdint>

#include "platform/pictures/copy_pixels.h"
#include "platform/pictures/graphics.h"

namespace tessel {
namespace {

// A pixel copy of src without its mask, or empty.
std::shared_ptr<Picture> PixelCopy(const Picture& src) {
  auto copy = Picture::New(src.Width(), src.Height());
  if (copy) CopyPixels(src, 0, 0, src.Width(), src.Height(), *copy, 0, 0);
  return copy;
}

}  // namespace

std::shared_ptr<Picture> BlurPicture(const Picture& src) {
  auto base = PixelCopy(src);
  auto overlay = PixelCopy(src);
  if (!base || !overlay) return nullptr;
  auto mask = overlay->Mask();
  if (!mask) return nullptr;
  // Each pass shows the shifted copy through a mask of level 150, at (255 - 150) / 255.
  constexpr std::uint32_t kPassMask = 0xFF969696u;
  for (int y = 0; y < mask->Height(); ++y) {
    std::uint32_t* row = mask->ScanLine(y);
    std::fill(row, row + mask->Width(), kPassMask);
  }
  // Each pass blends into what the passes before it left.
  Graphics& g = base->GetGraphics();
  g.DrawPicture(*overlay, 1, 0);
  g.DrawPicture(*overlay, 0, 1);
  g.DrawPicture(*overlay, -1, 0);
  g.DrawPicture(*overlay, 0, -1);
  return base;
}

}  // namespace tessel
