#include "window_manager/keys_as_the_server_has_them.h"

#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "platform/internal/key_road.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/x_connection.h"
#include "window_manager/input_method.h"
#include "window_manager/typing_during_work.h"

namespace tessel::testing {
namespace {

// The keys held, as key codes and the three modifiers Keyboard tells.
struct KeysDown {
  std::set<std::uint32_t> codes;
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool operator==(const KeysDown&) const = default;
};

std::string Described(const KeysDown& keys) {
  std::ostringstream text;
  text << "codes {";
  for (const std::uint32_t code : keys.codes) text << ' ' << code;
  text << " }" << (keys.control ? " Control" : "") << (keys.shift ? " Shift" : "") << (keys.alt ? " Alt" : "");
  return text.str();
}

// As the X server has them now; none when it does not answer.
std::optional<KeysDown> AtTheServer(xcb_connection_t* connection) {
  const auto keymap = TakeReply(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!keymap || screen == nullptr) return std::nullopt;
  const auto pointer =
      TakeReply(xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr));
  if (!pointer) return std::nullopt;
  KeysDown down;
  for (std::uint32_t code = 8; code < 256; ++code)
    if ((keymap->keys[code / 8] >> (code % 8)) & 1) down.codes.insert(code);
  down.control = (pointer->mask & XCB_MOD_MASK_CONTROL) != 0;
  down.shift = (pointer->mask & XCB_MOD_MASK_SHIFT) != 0;
  down.alt = (pointer->mask & XCB_MOD_MASK_1) != 0;
  return down;
}

// As the program follows them: the keys of X events (made by the test itself, an event
// has no key code).
KeysDown Followed() {
  const HeldKeys& held = FollowedKeys();
  KeysDown down{{}, held.control, held.shift, held.alt};
  for (const auto& [key, meant] : held.keys)
    if (key.scanCode != 0) down.codes.insert(key.scanCode);
  return down;
}

// The windows a test made go as it ends, and the application's deactivation that follows
// forgets every key held: held back while the check runs, it goes on after it.
class DeactivationHeldBack : public QObject {
 public:
  DeactivationHeldBack() { QCoreApplication::instance()->installEventFilter(this); }
  ~DeactivationHeldBack() override {
    QCoreApplication::instance()->removeEventFilter(this);
    if (!held_) return;
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivate);
  }
  DeactivationHeldBack(const DeactivationHeldBack&) = delete;
  DeactivationHeldBack& operator=(const DeactivationHeldBack&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::ApplicationDeactivate) return false;
    held_ = true;
    return true;
  }

 private:
  bool held_ = false;
};

}  // namespace

void KeysAsTheServerHasThem::OnTestEnd(const ::testing::TestInfo& test) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr || xcb_connection_has_error(connection) != 0 || test.result()->Skipped()) return;
  // Not yet through an input method: Qt's ibus context may deliver a key given back after
  // its release, and the keys followed then take the press as live.
  if (InputMethodRunning()) return;
  const DeactivationHeldBack deactivation;
  std::optional<KeysDown> server;
  KeysDown followed;
  WaitAsTheLoopDoes([&] {
    if (AnyKeyHeld()) return false;
    server = AtTheServer(connection);
    followed = Followed();
    return !server || *server == followed;
  });
  if (server && *server != followed)
    ADD_FAILURE() << "the keys followed as held are not those the X server has down once the key road is at rest:\n"
                  << "  followed: " << Described(followed) << "\n  at the X server: " << Described(*server);
}

}  // namespace tessel::testing
