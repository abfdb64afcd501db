#pragma once

#include "platform/pictures/color.h"
#include "platform/runtime/variant.h"

namespace tessel {

// A variant read as a colour: a colour as it is; a number as the value &hRRGGBB
// (a double converted to an integer first, bits above the 24 ignored); a text by
// the number it starts with; nothing, or an object, as black.
Color ToColor(const Variant& v);

}  // namespace tessel
