#include "platform/internal/frame_curtains.h"

#include <algorithm>

#include "platform/internal/frame_geometry.h"

namespace tessel {
namespace {

// The rectangle from `x`, `y` to the largest coordinates a window has, at least a pixel.
xcb_rectangle_t Reaching(int x, int y, int right) {
  const auto clamp = [](int v) { return std::clamp(v, 0, kLargestPixmapSide - 1); };
  return {std::int16_t(clamp(x)), std::int16_t(clamp(y)), std::uint16_t(std::max(1, right - clamp(x))),
          std::uint16_t(std::max(1, kLargestPixmapSide - clamp(y)))};
}

void Configure(xcb_connection_t* connection, xcb_window_t window, const xcb_rectangle_t& r) {
  const std::uint32_t values[] = {std::uint32_t(r.x), std::uint32_t(r.y), r.width, r.height};
  xcb_configure_window(connection, window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
}

xcb_window_t Make(xcb_connection_t* connection, xcb_window_t parent, const xcb_rectangle_t& r, std::uint32_t pixel) {
  const xcb_window_t window = xcb_generate_id(connection);
  // Of the parent's depth and visual; no events asked for, so input goes on to the
  // window beneath as though they were not there.
  const std::uint32_t values[] = {pixel};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, r.x, r.y, r.width, r.height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection, window);
  return window;
}

}  // namespace

bool FrameCurtains::Place(xcb_connection_t* connection, xcb_window_t parent, QPoint from, std::uint32_t pixel) {
  if (parent != parent_) Remove(connection);
  // Right of the column `from.x()` all the way down; below the row `from.y()` left of it.
  const xcb_rectangle_t right = Reaching(from.x(), 0, kLargestPixmapSide);
  const xcb_rectangle_t below = Reaching(0, from.y(), std::max(1, from.x()));
  const bool asks = right_ == XCB_WINDOW_NONE || from != from_ || pixel != pixel_;
  if (right_ == XCB_WINDOW_NONE) {
    parent_ = parent;
    right_ = Make(connection, parent, right, pixel);
    below_ = Make(connection, parent, below, pixel);
  } else {
    if (from != from_) {
      Configure(connection, right_, right);
      Configure(connection, below_, below);
    }
    if (pixel != pixel_)
      for (const xcb_window_t window : {right_, below_})
        xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
  }
  from_ = from;
  pixel_ = pixel;
  return asks;
}

void FrameCurtains::Remove(xcb_connection_t* connection) {
  for (const xcb_window_t window : {right_, below_})
    if (window != XCB_WINDOW_NONE && connection != nullptr) xcb_destroy_window(connection, window);
  Forget();
}

void FrameCurtains::Forget() {
  parent_ = right_ = below_ = XCB_WINDOW_NONE;
  from_ = {};
  pixel_ = 0;
}

std::vector<xcb_window_t> FrameCurtains::Windows() const {
  if (right_ == XCB_WINDOW_NONE) return {};
  return {right_, below_};
}

}  // namespace tessel
