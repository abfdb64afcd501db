#pragma once

#include <memory>

#include "platform/pictures/picture.h"

namespace tessel {

// Where the mirror image goes: beside the picture (Right, Left; twice as wide) or
// above or below it (Top, Bottom; twice as high).
enum class MirrorSide { Right, Left, Top, Bottom };

// The whole-picture mirror (the Edit menu's Mirror items): a new picture holding src and its mirror image, the
// mirror image on the named side. src is not changed; empty when the doubled
// picture cannot be made.
std::shared_ptr<Picture> MirrorPicture(const Picture& src, MirrorSide side);

}  // namespace tessel
