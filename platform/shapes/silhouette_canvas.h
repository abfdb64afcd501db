#pragma once

#include <memory>

namespace tessel {

class Object2D;
class Picture;

// Where a run of silhouettes is drawn: each comes out byte for byte as
// Graphics::DrawObject draws the shape with anti-aliasing on a new white picture,
// but on one painter kept between them, so a painter is not set up and taken down
// again for every picture. That pays for a run of small pictures, where setting up
// the painter weighs most; the first two pictures, larger ones, and shapes the kept
// painter cannot draw the same way are drawn on the new picture itself.
class SilhouetteCanvas {
 public:
  SilhouetteCanvas();
  SilhouetteCanvas(const SilhouetteCanvas&) = delete;
  SilhouetteCanvas& operator=(const SilhouetteCanvas&) = delete;
  ~SilhouetteCanvas();

  // DrawOnNewPicture's picture, the same bytes.
  std::shared_ptr<Picture> Draw(const Object2D& shape, int width, int height, double dx, double dy);

 private:
  struct Surface;
  std::unique_ptr<Surface> surface_;
  // Silhouettes asked for, counted up to the first that may use the surface.
  int made_ = 0;
};

// A new white width x height picture with the shape drawn on it anti-aliased by
// Graphics::DrawObject, moved by (dx, dy); empty when the picture cannot be made.
std::shared_ptr<Picture> DrawOnNewPicture(const Object2D& shape, int width, int height, double dx, double dy);

}  // namespace tessel
