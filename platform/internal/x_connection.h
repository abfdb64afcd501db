#pragma once
// Inside platform/ only: Qt's own connection to the X server.

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace tessel {

// The connection the application's windows live on; none off X (offscreen, say).
xcb_connection_t* XConnection();

// A reply of the X server's, freed with its owner; empty when the request failed.
template <class Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply>
XReply<Reply> TakeReply(Reply* reply) {
  return XReply<Reply>(reply, &std::free);
}

// The screen whose root window is `root`; none when it is no root window.
const xcb_screen_t* ScreenWithRoot(xcb_connection_t* connection, xcb_window_t root);

}  // namespace tessel
