/*
 * Joins src and its flipped copy into one picture twice as wide or high: the doubled size is
 * checked first, then the copy is flipped across the joining edge, and both are drawn, the first
 * at the origin and the second just past it.
 */
#include "graphics/filters/picture_mirror.h"

#include <cstdint>

#include "graphics/filters/filters.h"
#include "platform/pictures/graphics.h"

namespace tessel {

std::shared_ptr<Picture> MirrorPicture(const Picture& src, MirrorSide side) {
  const bool sideBySide = side == MirrorSide::Right || side == MirrorSide::Left;
  const std::int64_t w = src.Width();
  const std::int64_t h = src.Height();
  const std::int64_t newWidth = sideBySide ? 2 * w : w;
  const std::int64_t newHeight = sideBySide ? h : 2 * h;
  // The size is doubled in 64 bits, so a large side cannot overflow int before this check.
  if (!Picture::SizeAllowed(newWidth, newHeight)) return nullptr;
  auto mirror = sideBySide ? Filters::FlipHorizontal(src) : Filters::FlipVertical(src);
  if (!mirror) return nullptr;
  auto out = Picture::New(static_cast<int>(newWidth), static_cast<int>(newHeight));
  if (!out) return nullptr;
  const bool sourceFirst = side == MirrorSide::Right || side == MirrorSide::Bottom;
  const Picture& first = sourceFirst ? src : *mirror;
  const Picture& second = sourceFirst ? *mirror : src;
  Graphics& g = out->GetGraphics();
  g.DrawPicture(first, 0, 0);
  g.DrawPicture(second, sideBySide ? static_cast<int>(w) : 0, sideBySide ? 0 : static_cast<int>(h));
  return out;
}

}  // namespace tessel
