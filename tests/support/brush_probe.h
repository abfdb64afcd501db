#pragma once
// A brush whose protected state the tests may read, and small readers of its dab.

#include <memory>
#include <random>

#include "brushes/m_brush.h"
#include "platform/pictures/picture.h"
#include "support/picture_checks.h"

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

// A w x h brush of a random grey transparency and colour; with a texture, a small
// random colour tiled, its top-left pixel white.
inline std::shared_ptr<mBrush> RandomGreyBrush(std::mt19937& random, int w, int h, bool textured) {
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto brush = std::make_shared<mBrush>();
  brush->ChangeShape(Solid(w, h, kBlack));
  const int grey = between(0, 255);
  brush->ChangeTransparency(Color(grey, grey, grey));
  if (textured) {
    auto texture = Solid(between(1, 9), between(1, 9), Color(between(0, 255), between(0, 255), between(0, 255)));
    Paint(*texture, 0, 0, 1, 1, kWhite);
    brush->ChangeTexture(texture);
  }
  brush->ChangeColor(Color(between(0, 255), between(0, 255), between(0, 255)));
  return brush;
}

}  // namespace tessel::testing
