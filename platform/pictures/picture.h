#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/pictures/color.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/pixel_buffer.h"
#include "platform/runtime/object.h"

namespace tessel {

// A 32-bit RGB picture, white when new, with an optional grey mask that is made on
// first use. Pixels are 0xFFRRGGBB, rows top to bottom, no padding.
//
// Every change to the pixels goes through Graphics, SetPixel or ScanLine, which
// advance Generation(); the premultiplied form used for masked drawing is cached
// until the picture or its mask changes.
class Picture : public Object {
 public:
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 28;
  static constexpr int kMaxSide = 32768;
  // Whether a picture of this size may be made: both sides at least 1, at most
  // kMaxSide, and at most kMaxPixels in all.
  static bool SizeAllowed(std::int64_t width, std::int64_t height);

  // A new white picture, or an empty pointer when the size is not allowed or the
  // memory cannot be had.
  static std::shared_ptr<Picture> New(int width, int height);

  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() override;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The picture's drawing context; its pen and switches stay between uses.
  tessel::Graphics& GetGraphics() { return graphics_; }

  // The mask, made white (showing nothing masked) on first use. Empty only when
  // the memory for it cannot be had.
  std::shared_ptr<Picture> Mask();
  bool HasMask() const { return mask_ != nullptr; }
  // The mask when there is one, without making it.
  const Picture* ExistingMask() const { return mask_.get(); }

  // Pixel access; reads outside the picture give white, writes outside do nothing.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // Direct row access for loops over many pixels. The writable form counts as a change.
  const std::uint32_t* ConstScanLine(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  std::uint32_t* ScanLine(int y) {
    MarkChanged();
    return pixels_.data() + std::size_t(y) * width_;
  }
  const std::uint32_t* ConstBits() const { return pixels_.data(); }
  std::uint32_t* Bits() {
    MarkChanged();
    return pixels_.data();
  }

  std::uint64_t Generation() const { return generation_; }
  void MarkChanged() { ++generation_; }

  // Premultiplied ARGB pixels with alpha = 255 - mask level (the mask's grey, or
  // the mean of its channels). Without a mask, the plain pixels (all opaque).
  const std::uint32_t* Premultiplied() const;
  // True when every pixel draws opaque (no mask, or a mask that is black everywhere
  // is not detected: only the absence of a mask counts).
  bool DrawsOpaque() const { return mask_ == nullptr; }

 protected:
  // For kinds of picture (thumbnails, layers): the white pixels of a new picture,
  // or an empty vector when the size is not allowed or the memory cannot be had.
  static PixelBuffer WhitePixels(int width, int height);
  Picture(int width, int height, PixelBuffer&& pixels);

  // A new white picture of kind T, made like New: empty on a bad size or no memory.
  // T's constructor takes (width, height, pixels, args...) and befriends Picture.
  template <class T, class... Args>
  static std::shared_ptr<T> NewKind(int width, int height, Args&&... args) {
    PixelBuffer pixels = WhitePixels(width, height);
    if (pixels.empty()) return nullptr;
    try {
      return std::shared_ptr<T>(new T(width, height, std::move(pixels), std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

 private:
  int width_;
  int height_;
  PixelBuffer pixels_;
  std::shared_ptr<Picture> mask_;
  tessel::Graphics graphics_;
  std::uint64_t generation_ = 0;

  mutable PixelBuffer premultiplied_;
  mutable std::uint64_t premultipliedGeneration_ = ~std::uint64_t(0);
  mutable std::uint64_t premultipliedMaskGeneration_ = ~std::uint64_t(0);
  mutable const Picture* premultipliedMask_ = nullptr;
};

// Mask level of a mask pixel: the mean of its three channels (its grey for a grey).
inline int MaskLevel(std::uint32_t pixel) {
  return int(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

}  // namespace tessel
