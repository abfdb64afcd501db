#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/pictures/color.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/pixel_buffer.h"
#include "platform/pictures/pixel_ops.h"
#include "platform/pictures/sampled_copy.h"
#include "platform/runtime/object.h"

namespace tessel {

// A 32-bit RGB picture, white when new, with an optional grey mask that is made on
// first use. Pixels are 0xFFRRGGBB, rows top to bottom, no padding.
//
// Every change to the pixels goes through Graphics, SetPixel, ScanLine, RowSpan or
// Bits, which advance Generation() and note the part that changes; the premultiplied
// form used for masked drawing is cached until the picture or its mask changes, and
// the sampled copy a zoomed-out view reads is brought up to date in the changed part.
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
  // The same, every pixel the colour instead of white.
  static std::shared_ptr<Picture> New(int width, int height, Color fill);
  // The same, its pixels left as the memory holds them: only for a reader that
  // writes every pixel before anything reads one, or drops the picture unread.
  // Fresh memory is then touched once, by the reader, instead of twice.
  static std::shared_ptr<Picture> NewUnfilled(int width, int height);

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
  // The same, but a mask made here has its pixels unset: only for a writer that
  // sets every one before any is read (NewUnfilled's condition).
  std::shared_ptr<Picture> UnfilledMask();
  bool HasMask() const { return mask_ != nullptr; }
  // The mask when there is one, without making it.
  const Picture* ExistingMask() const { return mask_.get(); }

  // Pixel access; reads outside the picture give white, writes outside do nothing.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // Direct row access for loops over many pixels. The writable forms count as a
  // change: ScanLine of the whole row, RowSpan (a pointer to pixel (left, y)) of
  // columns left .. right - 1 only, Bits of the whole picture.
  const std::uint32_t* ConstScanLine(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  std::uint32_t* ScanLine(int y) {
    MarkChanged(0, y, width_, y + 1);
    return pixels_.data() + std::size_t(y) * width_;
  }
  std::uint32_t* RowSpan(int y, int left, int right) {
    MarkChanged(left, y, right, y + 1);
    return pixels_.data() + std::size_t(y) * width_ + left;
  }
  const std::uint32_t* ConstBits() const { return pixels_.data(); }
  std::uint32_t* Bits() {
    MarkChanged();
    return pixels_.data();
  }
  // All the pixels, for a writer that changes only those inside [left, right) x
  // [top, bottom) (a painter clipped to it).
  std::uint32_t* BitsWithin(int left, int top, int right, int bottom) {
    MarkChanged(left, top, right, bottom);
    return pixels_.data();
  }

  std::uint64_t Generation() const { return generation_; }
  void MarkChanged() { MarkChanged(0, 0, width_, height_); }
  void MarkChanged(int left, int top, int right, int bottom) {
    ++generation_;
    watched_.Add(left, top, right, bottom);
    unshown_.Add(left, top, right, bottom);
    if (sampled_) unsampled_.Add(left, top, right, bottom);
  }

  // Where the picture has changed since the last ForgetChanges, for the one keeper
  // of a copy that must know it (a surface's undo ring and its snapshot).
  void ForgetChanges() { watched_ = {}; }
  // Whether every change since then lies inside [left, right) x [top, bottom);
  // true when nothing changed.
  bool ChangedOnlyWithin(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
    return watched_.Empty() ||
           (left <= watched_.left && top <= watched_.top && watched_.right <= right && watched_.bottom <= bottom);
  }

  // Where the picture has changed since the screen last took it, for the one control
  // that shows it: false when nothing changed; [left, right) x [top, bottom) else,
  // forgotten as it is taken.
  bool TakeUnshownChanges(int& left, int& top, int& right, int& bottom) {
    const ChangedBounds changed = std::exchange(unshown_, {});
    left = changed.left, top = changed.top, right = changed.right, bottom = changed.bottom;
    return !changed.Empty();
  }

  // Exchanges the pixel memory of two pictures of the same size (false, nothing
  // done, for another size or the picture itself). It counts as a change of the
  // whole of both; their masks, pens and sampled grids stay their own.
  bool SwapPixels(Picture& other);

  // The row of the picture's pixels on `grid` (step 2 or more) that holds picture row
  // y (on the grid): its i-th pixel is column phaseX + i x step. The pixels come from
  // a copy kept for one grid at a time, made on first use and refreshed where the
  // picture changed since; valid until the picture changes or another grid is asked
  // for. Empty when the copy's memory cannot be had.
  const std::uint32_t* SampledRow(const SampleGrid& grid, int y) const;
  // Whether the sampled copy on `grid` is made.
  bool HasSampledCopy(const SampleGrid& grid) const { return sampled_ && sampled_->Grid() == grid; }
  // Frees the sampled copy; the next SampledRow makes it again.
  void DropSampledCopy() const { sampled_.reset(); }

  // Premultiplied ARGB pixels with alpha = 255 - mask level (the mask's grey, or
  // the mean of its channels). Without a mask, the plain pixels (all opaque).
  const std::uint32_t* Premultiplied() const;
  // Where each row of Premultiplied() is clear and where opaque (pixel_ops.h), one
  // entry a row, worked out once and kept with the premultiplied form.
  std::span<const RowRuns> PremultipliedRuns() const;
  // Whether drawing the picture through its mask had best go by Premultiplied() and
  // its runs, which are then kept for the next draw: yes when they are kept already
  // or when the picture, unchanged, has been asked before. A picture asked once
  // (a dab glued for a single stamp) is cheaper drawn straight through its mask.
  bool PremultiplyForDrawing() const;
  // True when every pixel draws opaque (no mask, or a mask that is black everywhere
  // is not detected: only the absence of a mask counts).
  bool DrawsOpaque() const { return mask_ == nullptr; }

 protected:
  // For kinds of picture (thumbnails, layers): the pixels of a new picture, all
  // fill, or an empty vector when the size is not allowed or the memory cannot be had.
  static PixelBuffer FilledPixels(int width, int height, std::uint32_t fill);
  Picture(int width, int height, PixelBuffer&& pixels);

  // A new white picture of kind T, made like New: empty on a bad size or no memory.
  // T's constructor takes (width, height, pixels, args...) and befriends Picture.
  template <class T, class... Args>
  static std::shared_ptr<T> NewKind(int width, int height, Args&&... args) {
    return NewFilledKind<T>(width, height, 0xFFFFFFFFu, std::forward<Args>(args)...);
  }
  // The same with every pixel fill.
  template <class T, class... Args>
  static std::shared_ptr<T> NewFilledKind(int width, int height, std::uint32_t fill, Args&&... args) {
    return KindOver<T>(FilledPixels(width, height, fill), width, height, std::forward<Args>(args)...);
  }
  // The same with the pixels left unset, under NewUnfilled's condition.
  template <class T, class... Args>
  static std::shared_ptr<T> NewUnfilledKind(int width, int height, Args&&... args) {
    return KindOver<T>(UnfilledPixels(width, height), width, height, std::forward<Args>(args)...);
  }

 private:
  static PixelBuffer UnfilledPixels(int width, int height);
  // Whether Premultiplied() holds the pixels and mask as they are now.
  bool PremultipliedKept() const;
  template <class T, class... Args>
  static std::shared_ptr<T> KindOver(PixelBuffer&& pixels, int width, int height, Args&&... args) {
    if (pixels.empty()) return nullptr;
    try {
      return std::shared_ptr<T>(new T(width, height, std::move(pixels), std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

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
  // The picture and mask generations at the last PremultiplyForDrawing that said no.
  mutable std::uint64_t drawnDirectGeneration_ = ~std::uint64_t(0);
  mutable std::uint64_t drawnDirectMaskGeneration_ = ~std::uint64_t(0);

  // The bounds of the changes noted since they were last forgotten (nothing while
  // right <= left or bottom <= top).
  struct ChangedBounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return right <= left || bottom <= top; }
    void Add(int l, int t, int r, int b) {
      left = std::min(left, l);
      top = std::min(top, t);
      right = std::max(right, r);
      bottom = std::max(bottom, b);
    }
  };
  // The sampled copy, and the changes since it was last refreshed.
  mutable std::unique_ptr<SampledCopy> sampled_;
  mutable ChangedBounds unsampled_;
  // The changes since ForgetChanges.
  ChangedBounds watched_;
  // The changes the screen has not taken yet.
  ChangedBounds unshown_;
  // Counts the premultiplied form's refreshes, so the runs know when theirs is gone.
  mutable std::uint64_t premultipliedRefreshes_ = 0;
  // The rows' runs, the pixels they were found in and that form's generation (the
  // refresh count with a mask, the picture's generation without).
  mutable std::vector<RowRuns> runs_;
  mutable const std::uint32_t* runsOf_ = nullptr;
  mutable std::uint64_t runsGeneration_ = ~std::uint64_t(0);
};

}  // namespace tessel
