#pragma once

#include <memory>

#include "platform/pictures/pixel_rect.h"

namespace tessel {
class mPolygon;
class Object2D;
class Picture;
class SilhouetteCanvas;
class Variant;
}  // namespace tessel

// Silhouettes: a shape drawn black on a new white picture just large enough to hold
// it. A shape that would give an empty picture (a polygon or figure without extent,
// a box under one pixel) gives an empty pointer.
namespace tessel::Globals {

// width x height (no + 1), the base points filled black.
std::shared_ptr<Picture> MakeAPictureFromPoly(const mPolygon& polygon);
// Figures, ovals, rounded rectangles and rectangles (pixmaps too, drawn as
// themselves), turned, placed as PlaceInSilhouette says. Sets the shape's Fill to 100 and Border to 0, and the
// FillColor of figures, ovals and rounded rectangles to black; these stay on the
// shape. Anti-aliasing is switched on for the new picture. Any other kind gives an
// empty pointer and is left as it was. Drawn on canvas when one is given (the same
// pixels, for a caller that makes many).
std::shared_ptr<Picture> MakeAPictureFromObject2D(Object2D& shape, SilhouetteCanvas* canvas = nullptr);
// A vector shape or a polygon as above; anything else gives an empty pointer.
std::shared_ptr<Picture> MakeAPictureFromShape(const Variant& shape);

// The size of the picture MakeAPictureFromShape makes of the shape, worked out
// without making it; zero for a value that has none.
PixelSize SilhouetteSize(const Variant& shape);
// The silhouette as a thumbnail of at most side x side pixels: a shape whose
// silhouette is larger is drawn from a copy scaled down to fit, so it costs no more
// than a small one. The shape takes what MakeAPictureFromShape gives it (Fill,
// Border, FillColor) and is otherwise left as it was.
std::shared_ptr<Picture> MakeAThumbnailFromShape(const Variant& shape, int side);

}  // namespace tessel::Globals

namespace tessel {

// A new white width x height picture with the shape filled black on it, drawn at
// the offset (dx, dy) with anti-aliasing on; the shape keeps Fill 100, Border 0 and
// a black FillColor. Empty when the picture cannot be made. Drawn on canvas when one
// is given.
std::shared_ptr<Picture> DrawFilledSilhouette(Object2D& shape, int width, int height, double dx, double dy,
                                              SilhouetteCanvas* canvas = nullptr);

}  // namespace tessel
