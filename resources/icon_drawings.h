#pragma once
// The icons of the toggle buttons: which pictogram each bundle file shows, and in
// which state (a button shows one picture while not selected and one while selected).

#include <memory>
#include <span>
#include <string_view>

namespace tessel {
class Picture;
}

namespace tessel::resources {

class IconPen;

struct IconDrawing {
  std::string_view file;
  void (*glyph)(IconPen& pen);
  bool selected = false;
};

// One entry for every icon file of the bundle.
std::span<const IconDrawing> IconDrawings();

// The drawing for the file, or nullptr when there is none.
const IconDrawing* FindIconDrawing(std::string_view file);

// A new width x height picture of the icon: the button face of its state, then its
// pictogram. Empty when it cannot be made.
std::shared_ptr<Picture> DrawIcon(const IconDrawing& icon, int width, int height);

}  // namespace tessel::resources
