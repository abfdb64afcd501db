#pragma once

#include <cstdint>

namespace tessel {

// A 24-bit RGB colour.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  constexpr Color() = default;
  constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : red(r), green(g), blue(b) {}

  // From the &hRRGGBB value; bits above the 24 are ignored.
  static constexpr Color FromValue(std::uint32_t rrggbb) {
    return Color(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
                 static_cast<std::uint8_t>(rrggbb));
  }
  constexpr std::uint32_t Value() const { return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue; }
  // The picture pixel for this colour (opaque 0xFFRRGGBB).
  constexpr std::uint32_t Pixel() const { return 0xFF000000u | Value(); }
  static constexpr Color FromPixel(std::uint32_t argb) { return FromValue(argb & 0xFFFFFFu); }

  constexpr bool operator==(const Color&) const = default;
};

constexpr Color RGB(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return Color(clamp(r), clamp(g), clamp(b));
}

// Hue in [0, 1) (wrapped: 1.25 is 0.25, -0.25 is 0.75), saturation and value
// clamped to [0, 1].
Color HSV(double hue, double saturation, double value);

}  // namespace tessel
