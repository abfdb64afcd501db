/*
 * A Picture keeps width x height opaque-style 32-bit pixels, an optional mask picture made on
 * first request, and a Graphics context. Drawing caches hang off it. A premultiplied copy is keyed
 * to the picture's generation and to the mask's pointer and generation. Run lists follow that
 * copy, and a sampled copy is keyed to a grid and refreshed over the area changed since it was
 * last used. MarkChanged advances the generation that these checks compare.
 */
#include "platform/pictures/picture.h"

#include <algorithm>
#include <climits>
#include <new>

#include <QPainter>

#include "platform/internal/qt_bridge.h"
#include "platform/pictures/pixel_ops.h"

namespace tessel {

bool Picture::SizeAllowed(std::int64_t width, std::int64_t height) {
  // Sides of 0 or less are refused, so an allowed picture always has at least one pixel.
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

PixelBuffer Picture::FilledPixels(int width, int height, std::uint32_t fill) {
  if (!SizeAllowed(width, height)) return {};
  // A failed allocation gives an empty buffer instead of throwing.
  try {
    PixelBuffer pixels(std::size_t(width) * std::size_t(height));
    FillRow(pixels.data(), pixels.size(), fill);
    return pixels;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

PixelBuffer Picture::UnfilledPixels(int width, int height) {
  if (!SizeAllowed(width, height)) return {};
  try {
    return PixelBuffer(std::size_t(width) * std::size_t(height));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::shared_ptr<Picture> Picture::New(int width, int height) { return NewKind<Picture>(width, height); }

std::shared_ptr<Picture> Picture::New(int width, int height, Color fill) {
  return NewFilledKind<Picture>(width, height, fill.Pixel());
}

std::shared_ptr<Picture> Picture::NewUnfilled(int width, int height) { return NewUnfilledKind<Picture>(width, height); }

Picture::Picture(int width, int height, PixelBuffer&& pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)), graphics_(*this) {}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Mask() {
  // The mask is made on first request and then kept, so every later call returns the same picture.
  if (!mask_) mask_ = New(width_, height_);
  return mask_;
}

std::shared_ptr<Picture> Picture::UnfilledMask() {
  if (!mask_) mask_ = NewUnfilled(width_, height_);
  return mask_;
}

Color Picture::Pixel(int x, int y) const {
  // Reads outside the picture give white, and writes outside it are dropped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(255, 255, 255);
  return Color::FromPixel(pixels_[std::size_t(y) * width_ + x]);
}

void Picture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The change is marked before the write, so cached copies see this pixel as stale.
  MarkChanged(x, y, x + 1, y + 1);
  pixels_[std::size_t(y) * width_ + x] = c.Pixel();
}

const std::uint32_t* Picture::SampledRow(const SampleGrid& grid, int y) const {
  if (!sampled_ || !(sampled_->Grid() == grid)) {
    sampled_.reset();  // the old copy's memory goes before the new one's is asked for
    sampled_ = SampledCopy::Make(*this, grid);
    if (!sampled_) return nullptr;
  } else if (!unsampled_.Empty()) {
    sampled_->Refresh(*this, unsampled_.left, unsampled_.top, unsampled_.right, unsampled_.bottom);
  }
  unsampled_ = {};
  return sampled_->Row(y);
}

bool Picture::SwapPixels(Picture& other) {
  // Only a different picture of the same size can swap.
  if (&other == this || other.width_ != width_ || other.height_ != height_) return false;
  pixels_.swap(other.pixels_);
  // The premultiplied caches and sampled copies are keyed to the generations and
  // refreshed where changed, so both are made again from the new pixels.
  MarkChanged();
  other.MarkChanged();
  return true;
}

bool Picture::PremultipliedKept() const {
  // The cache counts as kept when there is no mask, since the raw pixels are then drawn. Otherwise
  // the copy must match this generation, this mask object and the mask's generation.
  return !mask_ || (premultipliedGeneration_ == generation_ && premultipliedMask_ == mask_.get() &&
                    premultipliedMaskGeneration_ == mask_->Generation() && !premultiplied_.empty());
}

bool Picture::PremultiplyForDrawing() const {
  if (PremultipliedKept()) return true;
  // The mask is made once and kept, so the two generations name what is drawn.
  const bool again = drawnDirectGeneration_ == generation_ && drawnDirectMaskGeneration_ == mask_->Generation();
  drawnDirectGeneration_ = generation_;
  drawnDirectMaskGeneration_ = mask_->Generation();
  if (!again) return false;
  // The copy only saves time: without the memory for it the picture is blended
  // straight through its mask, as on its first draw.
  try {
    PremultipliedRuns();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const std::uint32_t* Picture::Premultiplied() const {
  if (!mask_) return pixels_.data();
  if (PremultipliedKept()) return premultiplied_.data();
  premultiplied_.resize(pixels_.size());
  PremultiplyRow(pixels_.data(), mask_->ConstBits(), premultiplied_.data(), pixels_.size());
  premultipliedGeneration_ = generation_;
  premultipliedMask_ = mask_.get();
  premultipliedMaskGeneration_ = mask_->Generation();
  // The rebuild count tells PremultipliedRuns that the masked copy's contents changed.
  ++premultipliedRefreshes_;
  return premultiplied_.data();
}

std::span<const RowRuns> Picture::PremultipliedRuns() const {
  const std::uint32_t* pixels = Premultiplied();
  // Runs follow generation_ when there is no mask and the rebuild count otherwise. runsOf_ also
  // catches a buffer that has moved.
  const std::uint64_t generation = mask_ ? premultipliedRefreshes_ : generation_;
  if (runsOf_ != pixels || runsGeneration_ != generation || runs_.size() != std::size_t(height_)) {
    runs_.resize(std::size_t(height_));
    for (int y = 0; y < height_; ++y) runs_[std::size_t(y)] = FindRowRuns(pixels + std::size_t(y) * width_, width_);
    runsOf_ = pixels;
    runsGeneration_ = generation;
  }
  return runs_;
}

std::shared_ptr<Picture> PictureFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto picture = Picture::New(image.width(), image.height());
  if (!picture) return nullptr;
  QImage target = WrapForPainting(*picture);
  QPainter painter(&target);
  // SourceOver blends the image's alpha onto the new picture's starting pixels.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(0, 0, image);
  return picture;
}

}  // namespace tessel
