#pragma once
// A brush whose protected state the tests may read, and small readers of its dab.

#include <memory>

#include "brushes/m_brush.h"
#include "platform/pictures/picture.h"

namespace tessel::testing {

struct BrushProbe : mBrush {
  using mBrush::colorType;
  using mBrush::FlatColor;
  using mBrush::FlatTexture;
  using mBrush::FlatTransparency;
  using mBrush::OriginalShape;
  using mBrush::shapeType;
  using mBrush::sizex;
  using mBrush::sizey;
  using mBrush::textureType;
  using mBrush::theShape;
  using mBrush::transparencyType;
};

// The dab's mask level at (x, y): 0 shows the colour fully, 255 hides it.
inline int DabMaskLevel(const mBrush& brush, int x, int y) { return MaskLevel(brush.dab->Mask()->Pixel(x, y).Pixel()); }

// A picture of w x h, black on the columns x with x % period < dark, white elsewhere.
inline std::shared_ptr<Picture> Stripes(int w, int h, int period, int dark) {
  auto p = Picture::New(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x % period < dark) p->SetPixel(x, y, Color(0, 0, 0));
  return p;
}

}  // namespace tessel::testing
