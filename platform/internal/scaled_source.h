#pragma once
// Inside platform/ only: the part of a scaled picture drawing that is drawn.

#include <optional>

#include <QRectF>

namespace tessel {

class Picture;

struct ScaledSource {
  QRectF target;
  QRectF source;
};

// The source rectangle (sx, sy, sw, sh) cut to the picture, with the matching part
// of the destination rectangle (dx, dy, dw, dh); nothing when no part is left or a
// rectangle is empty.
std::optional<ScaledSource> CutToPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                                         int sh);

}  // namespace tessel
