/*
 * Runs setxkbmap for the layout, then locks the XKB group on the core keyboard through the
 * program's connection. The destructor puts back "us" with group 0.
 */
#include "window_manager/keyboard_layout.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <QProcess>
// The XKB protocol's header names a member after a C++ keyword.
#define explicit explicit_member
#include <xcb/xkb.h>
#undef explicit

#include "platform/internal/x_connection.h"

namespace tessel::testing {
namespace {

void SetLayout(const QStringList& layout, int group) {
  EXPECT_EQ(QProcess::execute("setxkbmap", QStringList{"-layout"} + layout), 0) << "setxkbmap failed";
  xcb_connection_t* connection = XConnection();
  ASSERT_NE(connection, nullptr);
  xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
  // Arguments: no modifier locks, lockGroup 1 with `group` locked, and no latches.
  xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, std::uint8_t(group), 0, 0, 0);
  xcb_flush(connection);
}

}  // namespace

KeyboardLayout::KeyboardLayout(const QStringList& layout, int group) { SetLayout(layout, group); }

KeyboardLayout::~KeyboardLayout() { SetLayout({"us"}, 0); }

}  // namespace tessel::testing
