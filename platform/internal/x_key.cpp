#include "platform/internal/x_key.h"

#include <array>

#include <QtGui/private/qxkbcommon_p.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <QKeyEvent>

namespace tessel {
namespace {

// The keymap of the connection's core keyboard, read once per connection.
struct Keymap {
  xcb_connection_t* connection = nullptr;
  QXkbCommon::ScopedXKBKeymap keymap;
};

xkb_keymap* KeymapOf(xcb_connection_t* connection) {
  static Keymap cached;
  if (cached.connection == connection && cached.keymap) return cached.keymap.get();
  cached = {};
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 1)
    return nullptr;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  const QXkbCommon::ScopedXKBContext context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
  if (!context) return nullptr;
  cached.keymap.reset(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
  cached.connection = connection;
  return cached.keymap.get();
}

// The core state's modifier bits as the keymap's modifiers.
xkb_mod_mask_t ModifiersOf(xkb_keymap* keymap, std::uint16_t state) {
  static constexpr std::array<const char*, 8> kCoreNames = {
      XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CAPS, XKB_MOD_NAME_CTRL, "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};
  xkb_mod_mask_t mask = 0;
  for (std::size_t bit = 0; bit < kCoreNames.size(); ++bit) {
    if ((state & (1u << bit)) == 0) continue;
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, kCoreNames[bit]);
    if (index != XKB_MOD_INVALID) mask |= xkb_mod_mask_t(1) << index;
  }
  return mask;
}

}  // namespace

std::unique_ptr<QKeyEvent> KeyEventFromX(xcb_connection_t* connection, const xcb_key_press_event_t& event) {
  const int kind = event.response_type & ~0x80;
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return nullptr;
  xkb_keymap* keymap = KeymapOf(connection);
  if (keymap == nullptr) return nullptr;
  const QXkbCommon::ScopedXKBState state(xkb_state_new(keymap));
  if (!state) return nullptr;
  // The state the event was typed in: its modifiers held, its group (bits 13 and 14).
  xkb_state_update_mask(state.get(), ModifiersOf(keymap, event.state), 0, 0, 0, 0, (event.state >> 13) & 3);
  const xkb_keycode_t code = event.detail;
  const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state.get(), code);
  const QString text = QXkbCommon::lookupString(state.get(), code);
  Qt::KeyboardModifiers modifiers = QXkbCommon::modifiers(state.get());
  if (QXkbCommon::isKeypad(symbol)) modifiers |= Qt::KeypadModifier;
  const int key = QXkbCommon::keysymToQtKey(symbol, modifiers, state.get(), code, true, true);
  return std::make_unique<QKeyEvent>(kind == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers,
                                     code, symbol, event.state, text, false, quint16(text.size()));
}

}  // namespace tessel
