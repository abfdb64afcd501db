#pragma once
// Inside platform/ only: Qt's own connection to the X server.

#include <xcb/xcb.h>

namespace tessel {

// The connection the application's windows live on; none off X (offscreen, say).
xcb_connection_t* XConnection();

}  // namespace tessel
