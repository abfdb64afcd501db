#pragma once
// The pictures the program under test changes before its end is forced: noise, so
// that no run of the document file's records hides a pixel out of place, and the
// second with a layer of noise of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "document/tessel_picture.h"
#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"

namespace tessel::testing {

inline constexpr int kChangedPictures = 2;

// The name picture `which` carries: the second's "/" cannot stand in a file's name.
inline std::string ChangedPictureName(int which) { return which == 0 ? "Changed" : "Changed/layered"; }

// Fills the picture with noise that starts from seed.
inline void FillWithNoise(Picture& picture, std::uint32_t seed) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      picture.SetPixel(x, y, Color(std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8)));
    }
}

// Needs the application object (a layer takes its undo depth). The first is small
// (under 2 KB as a file), the second large (over 20 KB).
inline std::shared_ptr<TesselPicture> ChangedPicture(int which) {
  const int width = which == 0 ? 16 : 64, height = which == 0 ? 12 : 48;
  auto picture = std::make_shared<TesselPicture>(width, height, 72 + which, ChangedPictureName(which));
  FillWithNoise(*picture->GetCanvas(), 7u + std::uint32_t(which));
  if (which == 1) {
    picture->AddLayer();
    FillWithNoise(*picture->GetCanvas(), 99u);
    picture->SelectLayer(0);
  }
  picture->setmodified(true);
  return picture;
}

}  // namespace tessel::testing
