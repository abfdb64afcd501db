#pragma once
// Pictures made pixel by pixel from a rule, for the procedural pictures.

#include <functional>
#include <memory>

#include "platform/pictures/color.h"

namespace tessel {
class Picture;
}

namespace tessel::resources {

// The colour of the pixel (x, y) of a width x height picture.
using PixelRule = std::function<Color(int x, int y)>;

// A new picture coloured by the rule; empty when it cannot be made.
std::shared_ptr<Picture> FillPixels(int width, int height, const PixelRule& rule);

// Mixes a and b: t = 0 gives a, t = 1 gives b (t is clamped).
Color Mix(Color a, Color b, double t);
// 0 below edge0, 1 above edge1, a smooth S between.
double SmoothStep(double edge0, double edge1, double x);
// The grey of level t from 0 (black) to 1 (white), clamped.
Color Grey(double t);

}  // namespace tessel::resources
