/*
 * Clips a source rectangle to a picture and shrinks the destination to match, keeping the same
 * scale.
 */
#include "platform/internal/scaled_source.h"

#include <algorithm>

#include "platform/pictures/picture.h"

namespace tessel {

std::optional<ScaledSource> CutToPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                                         int sh) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return std::nullopt;
  const double scaleX = double(dw) / sw, scaleY = double(dh) / sh;
  const int csx = std::max(0, sx), csy = std::max(0, sy);
  const int csx1 = std::min(picture.Width(), sx + sw), csy1 = std::min(picture.Height(), sy + sh);
  if (csx >= csx1 || csy >= csy1) return std::nullopt;
  // A 10-wide source from -5 into a 20-wide target at 0 has scale 2; the kept source 0..5 maps to
  // target 10..20.
  return ScaledSource{
      QRectF(dx + (csx - sx) * scaleX, dy + (csy - sy) * scaleY, (csx1 - csx) * scaleX, (csy1 - csy) * scaleY),
      QRectF(csx, csy, csx1 - csx, csy1 - csy)};
}

}  // namespace tessel
