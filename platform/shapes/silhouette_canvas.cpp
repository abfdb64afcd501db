#include "platform/shapes/silhouette_canvas.h"

#include <algorithm>
#include <cstring>

#include <QImage>
#include <QPainter>

#include "platform/internal/shape_painter.h"
#include "platform/pictures/picture.h"
#include "platform/shapes/object_2d.h"

namespace tessel {
namespace {

// The kept surface grows to the largest silhouette up to this side; larger ones are
// drawn on their own pictures, where setting up a painter costs little beside them.
constexpr int kLargestKept = 1024;

// White is every byte 0xFF.
constexpr int kWhiteByte = 0xFF;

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

std::shared_ptr<Picture> SilhouetteCanvas::Draw(const Object2D& shape, int width, int height, double dx, double dy) {
  auto picture = Picture::NewUnfilled(width, height);
  if (!picture) return nullptr;
  Graphics& g = picture->GetGraphics();
  g.UseOldRenderer = false;
  const std::size_t rowBytes = std::size_t(width) * 4;
  if (width <= kLargestKept && height <= kLargestKept) {
    if (!surface_) surface_ = std::make_unique<Surface>();
    if (surface_->Hold(width, height)) {
      uchar* rows = surface_->image.bits();
      const std::size_t stride = std::size_t(surface_->image.bytesPerLine());
      for (int y = 0; y < height; ++y) std::memset(rows + y * stride, kWhiteByte, rowBytes);
      ShapePainter shapes = ShapePainter::OnLargerDevice(surface_->painter, QRect(0, 0, width, height));
      shape.Paint(shapes, dx, dy);
      if (!shapes.Refused()) {
        auto* bits = reinterpret_cast<uchar*>(picture->Bits());
        for (int y = 0; y < height; ++y) std::memcpy(bits + y * rowBytes, rows + y * stride, rowBytes);
        return picture;
      }
    } else {
      surface_.reset();
    }
  }
  std::memset(picture->Bits(), kWhiteByte, rowBytes * std::size_t(height));
  g.DrawObject(shape, dx, dy);
  return picture;
}

}  // namespace tessel
