/*
 * Covers a picture with copies of a tile. The number of columns and rows is rounded up, so a
 * picture 100 wide with a tile 30 wide gets 4 columns, and the last one is cut.
 */
#include "graphics/tiling.h"

#include "platform/pictures/picture.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/yield.h"

namespace tessel::Globals {

void TilePicture(Picture& picture, const Picture& tile) {
  const int tw = tile.Width(), th = tile.Height();
  const int nx = ToInt32(Ceil(double(picture.Width()) / tw)), ny = ToInt32(Ceil(double(picture.Height()) / th));
  Graphics& g = picture.GetGraphics();
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      g.DrawPicture(tile, i * tw, j * th);
      // Control goes back to the event loop after each tile and each row.
      YieldToEventLoop();
    }
    YieldToEventLoop();
  }
}

}  // namespace tessel::Globals
