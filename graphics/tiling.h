#pragma once

namespace tessel {
class Picture;
}

namespace tessel::Globals {

// Covers the picture with copies of the tile at its own size, from the top-left
// corner, through the tile's mask if it has one; the last column and row are cut
// by the picture's edges.
void TilePicture(Picture& picture, const Picture& tile);

}  // namespace tessel::Globals
