// A layer's thumbnail is drawn from the layer through its mask without copying the
// layer first; it must come out as the thumbnail of the masked copy did.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

#include "document/tessel_picture.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"

namespace tessel {
namespace {

void Scribble(Picture& picture, std::mt19937& random, bool grey) {
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const std::uint32_t v = random(), g = v >> 24;
      row[x] = 0xFF000000u | (grey && (v & 1) ? g << 16 | g << 8 | g : v & 0xFFFFFFu);
    }
  }
}

TEST(LayerIcon, DrawnThroughTheMaskAsFromAMaskedCopy) {
  std::mt19937 random(2613);
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{57, 301}, std::pair{100, 100}, std::pair{30, 20}}) {
    TesselPicture doc(w, h, 72, "Icons");
    auto layer = mLayer::New(w, h, 1);
    Scribble(*layer, random, false);
    Scribble(*layer->theMask, random, true);
    doc.layers.push_back(layer);
    doc.SelectLayer(1);
    doc.MakeLayerIcon();
    const auto icon = doc.layericons->getnobject(1).As<Picture>();
    ASSERT_TRUE(icon);

    auto expected = Picture::New(icon->Width(), icon->Height());
    const auto copy = layer->GetPicture();
    expected->GetGraphics().DrawPicture(*copy, 0, 0, icon->Width(), icon->Height(), 0, 0, w, h);
    int wrong = 0;
    for (int y = 0; y < icon->Height(); ++y)
      for (int x = 0; x < icon->Width(); ++x) wrong += icon->Pixel(x, y) != expected->Pixel(x, y);
    EXPECT_EQ(wrong, 0) << w << " x " << h;
  }
}

}  // namespace
}  // namespace tessel
