#pragma once
// The starter materials put in the material folders beside the program: colour
// pictures, grey transparency pictures, grey texture pictures and a shape library.

#include <memory>
#include <vector>

#include "platform/runtime/variant.h"

namespace tessel {
class Picture;
}

namespace tessel::resources {

std::vector<std::shared_ptr<Picture>> StarterColors();
// Black lets the paint through, white holds it back.
std::vector<std::shared_ptr<Picture>> StarterGradients();
// Black lets the paint through; the first texture is plain black, so a brush starts
// untextured. Each tiles without a seam.
std::vector<std::shared_ptr<Picture>> StarterTextures();
// Vector shapes for the shape library, each of them able to turn; the first is a
// circle.
std::vector<Variant> StarterShapes();

}  // namespace tessel::resources
