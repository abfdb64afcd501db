#pragma once

#include <memory>

#include "platform/pictures/color.h"
#include "platform/pictures/picture.h"

namespace tessel {

// Whole-picture filters. Each leaves its source as it was and returns a new 32-bit
// picture with every pixel written and no mask, or an empty pointer when that
// picture cannot be made. Only the source's colour channels are read; its mask is
// not carried over.
namespace Filters {

// Turned 90 degrees clockwise (the result is Height x Width).
std::shared_ptr<Picture> RotateRight(const Picture& src);
// Turned 90 degrees counter-clockwise (the result is Height x Width).
std::shared_ptr<Picture> RotateLeft(const Picture& src);
// Mirrored left to right.
std::shared_ptr<Picture> FlipHorizontal(const Picture& src);
// Mirrored top to bottom.
std::shared_ptr<Picture> FlipVertical(const Picture& src);

// Each pixel becomes the grey of its channel mean, rounded.
std::shared_ptr<Picture> Grayscale(const Picture& src);
// Each pixel's channel sum is shared out in the proportions of c, each channel cut
// at 255. Black has no proportions: it gives the grey of each pixel.
std::shared_ptr<Picture> Colorize(const Picture& src, Color c);
// Complementary colours.
std::shared_ptr<Picture> Invert(const Picture& src);
// Each pixel keeps its largest channel in its place and sets the other two to 127;
// a tie keeps the earlier channel in the order red, green, blue.
std::shared_ptr<Picture> Max(const Picture& src);
// Each pixel keeps its smallest channel in its place and sets the other two to 127;
// a tie keeps the later channel in the order red, green, blue.
std::shared_ptr<Picture> Min(const Picture& src);

}  // namespace Filters
}  // namespace tessel
