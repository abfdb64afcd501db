#pragma once

#include <cstdint>
#include <memory>

namespace tessel {
class Picture;
class mGradient;
}  // namespace tessel

// Painting an mGradient over a whole picture of any size. The centre carries
// color1 and the colour moves in equal steps toward color2 with every disc, square
// or line drawn away from it. The painters draw over whatever the picture held.
namespace tessel::Globals {

// Paints by type: "o", "i", "h", "v", "r" or "f"; any other type leaves the picture
// as it was. For "i", a white color1 or color2 becomes &hFEFEFE in the gradient
// itself, and stays so.
void MakeGradient(Picture& picture, mGradient& gradient);

// The six painters, reached through MakeGradient.
void MakeCircleGradient(Picture& picture, const mGradient& gradient);
void MakeCircleInsetGradient(Picture& picture, const mGradient& gradient);
void MakeHorizGradient(Picture& picture, const mGradient& gradient);
void MakeVerticGradient(Picture& picture, const mGradient& gradient);
void MakeSquareGradient(Picture& picture, const mGradient& gradient);
// Switches the picture's anti-aliasing off while drawing and on afterwards. A slope
// of 0, or one so flat that its lines would run far beyond the picture, is painted
// as the horizontal gradient.
void MakeFreeGradient(Picture& picture, const mGradient& gradient);

// A new width x height picture painted with the gradient; empty, painting nothing,
// when the picture cannot be made.
std::shared_ptr<Picture> MakeAPictureFromGradient(mGradient& gradient, std::int32_t width, std::int32_t height);

}  // namespace tessel::Globals
