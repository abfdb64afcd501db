#pragma once
// Inside platform/ only: native child windows that show their top-level window's
// background.

#include <vector>

#include "platform/internal/x_connection.h"

namespace tessel {

// Native child windows (a widget that asked for its own X window, or every widget
// under QT_USE_NATIVE_WINDOWS) have no background of their own: where the server
// uncovers or maps them it paints nothing, hiding the top-level window's background.
// Gives each native window inside `window` that can take it (able to show pixels, of
// its parent's depth) its parent's background, so the top-level window's shows
// through all of them. Windows below one that cannot take it are left as they are, and
// so are the windows `keptApart` (with their own background) and those inside them.
void ShowTheBackgroundThroughNativeChildren(xcb_connection_t* connection, xcb_window_t window,
                                            const std::vector<xcb_window_t>& keptApart);

}  // namespace tessel
