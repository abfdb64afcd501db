#pragma once
// Inside platform/ only: the window's colour beyond the pixmap a kept frame lies in.

#include <cstdint>
#include <vector>

#include <QPoint>

#include <xcb/xcb.h>

namespace tessel {

// Two child windows of a top-level window's, of the window's colour: one right of a
// column, one below a row, reaching to the largest a window can be. Placed beyond
// both the window and the pixmap its frame is kept in, they are out of sight, and
// hide nothing Qt draws; a window enlarged while the program cannot follow shows them
// in its new area past the pixmap, where the X server would otherwise repeat the
// pixmap. They take no input (the window beneath hears it) and no keyboard.
class FrameCurtains {
 public:
  FrameCurtains() = default;
  FrameCurtains(const FrameCurtains&) = delete;
  FrameCurtains& operator=(const FrameCurtains&) = delete;

  // Puts them on `parent`, the window's pixels from `from` on to its right and below,
  // in the pixel value `pixel`; made the first time. Asks nothing of the server when
  // they stand so already; true when it asked.
  bool Place(xcb_connection_t* connection, xcb_window_t parent, QPoint from, std::uint32_t pixel);
  // Destroys them.
  void Remove(xcb_connection_t* connection);
  // Forgets them: the server let go of them with the connection or the parent.
  void Forget();
  // Their windows, none before they are placed.
  std::vector<xcb_window_t> Windows() const;

 private:
  xcb_window_t parent_ = XCB_WINDOW_NONE;
  xcb_window_t right_ = XCB_WINDOW_NONE;
  xcb_window_t below_ = XCB_WINDOW_NONE;
  QPoint from_;
  std::uint32_t pixel_ = 0;
};

}  // namespace tessel
