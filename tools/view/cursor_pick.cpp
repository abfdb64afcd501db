/*
 * Builds the colour picker's pipette cursor from a square character grid, setting each pixel's
 * colour and mask in one pass, and makes the cursor once for the process. The picture builder can
 * be called on its own; the cursor function falls back to the standard pointer when it fails.
 */
#include "tools/view/cursor_pick.h"

#include <array>
#include <string_view>

#include "platform/pictures/picture.h"
#include "platform/windows/mouse_cursor.h"

namespace tessel {
namespace {

// X: black outline and bulb, o: white glass, .: clear.
constexpr std::array<std::string_view, 16> kPipette = {
    "............XXX.",  //
    "...........XXXXX",  //
    "..........XXXXXX",  //
    "..........XXXXXX",  //
    ".........XXXXXX.",  //
    "........XooXXX..",  //
    ".......XoooXX...",  //
    "......XoooX.....",  //
    ".....XoooX......",  //
    "....XoooX.......",  //
    "...XoooX........",  //
    "..XoooX.........",  //
    ".XoooX..........",  //
    ".XooX...........",  //
    "XXX.............",  //
    "X...............",  //
};

}  // namespace

std::shared_ptr<Picture> PickerCursorPicture() {
  // The grid is square, so its row count sets both width and height.
  const int size = int(kPipette.size());
  auto picture = Picture::New(size, size);
  // A failed picture or mask gives null, which cursorpick turns into the standard pointer.
  if (!picture) return nullptr;
  auto mask = picture->Mask();
  if (!mask) return nullptr;
  const Color black(0, 0, 0), white(255, 255, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const char cell = kPipette[std::size_t(y)][std::size_t(x)];
      // Only 'X' cells are black; glass and clear cells are white, the clear ones hidden by the
      // mask.
      picture->SetPixel(x, y, cell == 'X' ? black : white);
      // In the mask black shows a pixel and white clears it, so only '.' cells are white.
      mask->SetPixel(x, y, cell == '.' ? white : black);
    }
  return picture;
}

std::shared_ptr<MouseCursor> cursorpick() {
  // Kept for the life of the process, like the other shared cursors.
  static const std::shared_ptr<MouseCursor> cursor = [] {
    auto picture = PickerCursorPicture();
    return picture ? MouseCursor::FromPicture(*picture, kPickerHotSpotX, kPickerHotSpotY)
                   : MouseCursor::StandardPointer();
  }();
  return cursor;
}

}  // namespace tessel
