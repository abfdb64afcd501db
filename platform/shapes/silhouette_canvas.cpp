#include "platform/shapes/silhouette_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QImage>
#include <QPainter>

#include "platform/internal/shape_painter.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/object_2d.h"

namespace tessel {
namespace {

// Silhouettes of up to this many pixels are drawn on the kept surface; for larger
// ones whitening the surface and copying out cost more than a new painter.
constexpr std::int64_t kLargestKept = 128 * 128;

// A brush makes a silhouette when it is made and another when it is copied or
// given its shape; only one whose shape keeps changing (once per dab) draws more.
// The first ones are drawn on their own pictures, so such brushes keep no surface.
constexpr int kDrawnAlone = 2;

constexpr std::uint32_t kWhite = Color(255, 255, 255).Pixel();

}  // namespace

struct SilhouetteCanvas::Surface {
  QImage image;
  QPainter painter;

  // Ready to hold width x height at its top left; false when the memory cannot be had.
  bool Hold(int width, int height) {
    if (width <= image.width() && height <= image.height()) return true;
    if (painter.isActive()) painter.end();
    image = QImage(std::max(width, image.width()), std::max(height, image.height()), QImage::Format_RGB32);
    return !image.isNull() && painter.begin(&image);
  }
};

SilhouetteCanvas::SilhouetteCanvas() = default;
SilhouetteCanvas::~SilhouetteCanvas() = default;

std::shared_ptr<Picture> DrawOnNewPicture(const Object2D& shape, int width, int height, double dx, double dy) {
  auto picture = Picture::New(width, height);
  if (!picture) return nullptr;
  Graphics& g = picture->GetGraphics();
  g.UseOldRenderer = false;
  g.DrawObject(shape, dx, dy);
  return picture;
}

std::shared_ptr<Picture> SilhouetteCanvas::Draw(const Object2D& shape, int width, int height, double dx, double dy) {
  const bool early = made_ < kDrawnAlone;
  made_ = std::min(made_ + 1, kDrawnAlone);
  if (early || std::int64_t(width) * height > kLargestKept || !Picture::SizeAllowed(width, height))
    return DrawOnNewPicture(shape, width, height, dx, dy);
  if (!surface_) surface_ = std::make_unique<Surface>();
  if (!surface_->Hold(width, height)) {
    surface_.reset();
    return DrawOnNewPicture(shape, width, height, dx, dy);
  }
  uchar* rows = surface_->image.bits();
  const std::size_t stride = std::size_t(surface_->image.bytesPerLine());
  for (int y = 0; y < height; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(rows + y * stride), width, kWhite);
  ShapePainter shapes = ShapePainter::OnLargerDevice(surface_->painter, QRect(0, 0, width, height));
  shape.Paint(shapes, dx, dy);
  if (shapes.Refused()) return DrawOnNewPicture(shape, width, height, dx, dy);
  auto picture = Picture::NewUnfilled(width, height);
  if (!picture) return nullptr;
  picture->GetGraphics().UseOldRenderer = false;
  const std::size_t rowBytes = std::size_t(width) * 4;
  auto* bits = reinterpret_cast<uchar*>(picture->Bits());
  for (int y = 0; y < height; ++y) std::memcpy(bits + y * rowBytes, rows + y * stride, rowBytes);
  return picture;
}

}  // namespace tessel
