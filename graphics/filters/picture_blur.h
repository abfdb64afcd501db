#pragma once

#include <memory>

#include "platform/pictures/picture.h"

namespace tessel {

// The whole-picture blur (the Edit menu's Blur): a copy of src with the picture blended over it four times,
// shifted one pixel right, down, left and up in that order, each blend at 7/17
// opacity (a mask of grey 150) over what the passes before left. src is not
// changed; empty when the pictures cannot be made.
std::shared_ptr<Picture> BlurPicture(const Picture& src);

}  // namespace tessel
