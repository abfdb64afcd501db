#pragma once

#include <cstdint>
#include <memory>

#include "platform/pictures/color.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/pixel_buffer.h"

namespace tessel {

// A picture with a few drawing conveniences: the thumbnails of layers, open
// pictures, shapes and palette cells. It draws through its own Graphics, so the
// pen colour, pen size and renderer switch stay from one call to the next.
class mPic : public Picture {
 public:
  // A new white w x h thumbnail, or empty on a bad size or no memory.
  static std::shared_ptr<mPic> New(int width, int height);

  // Leaves the whole picture white.
  virtual void clear();
  // Fills the whole picture with c; the pen colour stays c.
  virtual void colorize(Color c);
  virtual void setforecolor(Color c);
  virtual void setpensize(std::int32_t n);
  // Lays c over the whole picture through a uniform grey mask of level t:
  // 0 covers it with c, 255 leaves it as it was.
  virtual void colorizewithtransparency(Color c, std::int32_t t);
  // Stretches the whole of p over the whole picture, aspect ratio not kept.
  virtual void fitpic(const Picture& p);
  virtual void setrenderer(bool useOldRenderer);
  // Copies p's region of this picture's size at (x, y), unscaled, to (0, 0).
  virtual void pastefrompic(const Picture& p, std::int32_t x, std::int32_t y);
  // Draws this picture into g with its top-left corner at (x, y).
  virtual void pasteme(Graphics& g, std::int32_t x, std::int32_t y);
  // Draws this picture into g centred on (x, y).
  virtual void paintme(Graphics& g, std::int32_t x, std::int32_t y);
  // Clears, then fits p in keeping its proportions: the long side fills, the short
  // one is centred between white bands. A square p is stretched over the whole.
  virtual void scalepic(const Picture& p);

 protected:
  friend class Picture;
  mPic(int width, int height, PixelBuffer&& pixels);
};

}  // namespace tessel
