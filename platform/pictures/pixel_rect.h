#pragma once

namespace tessel {

// A rectangle in whole pixels: of the screen, of a window or of a control.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelRect&) const = default;
};

// A size in whole pixels.
struct PixelSize {
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelSize&) const = default;
};

}  // namespace tessel
