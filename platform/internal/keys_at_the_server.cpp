#include "platform/internal/keys_at_the_server.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include <xkbcommon/xkbcommon.h>

#include "platform/internal/immortal.h"
#include "platform/internal/key_road.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/keysym_key.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_keyboard.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

// The question on its way: only the latest counts.
struct Asked {
  xcb_connection_t* connection = nullptr;
  std::optional<xcb_query_keymap_cookie_t> keymap;
};

Asked& TheQuestion() {
  static Immortal<Asked> asked;
  return *asked;
}

// Whether Control, Alt or Shift is among the keys down, by what each key's first
// keysym names. Without the keymap, no modifier is let go of.
void TakeModifiers(xcb_connection_t* connection, KeysAtTheServer& keys) {
  const std::shared_ptr<const XKeyboard> keyboard = CurrentXKeyboard(connection);
  if (!keyboard) {
    keys.control = keys.alt = keys.shift = true;
    return;
  }
  for (std::size_t code = 0; code < keys.codes.size(); ++code) {
    if (!keys.codes.test(code)) continue;
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keyboard->keymap.get(), xkb_keycode_t(code), 0, 0, &symbols) >= 1)
      keys.TakeModifierKey(QtKeyOfKeysym(symbols[0]), true);
  }
}

}  // namespace

void AskTheServersKeys(xcb_connection_t* connection) {
  Asked& asked = TheQuestion();
  if (asked.keymap && asked.connection == connection) xcb_discard_reply(connection, asked.keymap->sequence);
  asked = {connection, xcb_query_keymap(connection)};
  MarkTheXStream();
}

void CheckTheKeysBefore(xcb_connection_t* connection, const xcb_generic_event_t& event) {
  Asked& asked = TheQuestion();
  if (!asked.keymap || asked.connection != connection) return;
  // An event carries the number of the last request the server had carried out as it
  // sent it: the answer's or a later one once the server has answered.
  if (std::int32_t(event.full_sequence - asked.keymap->sequence) < 0) return;
  const xcb_query_keymap_cookie_t keymap = *std::exchange(asked.keymap, std::nullopt);
  const XReply<xcb_query_keymap_reply_t> reply = TakeReply(xcb_query_keymap_reply(connection, keymap, nullptr));
  if (!reply) return;
  KeysAtTheServer keys;
  for (std::size_t code = 0; code < keys.codes.size(); ++code)
    if (((reply->keys[code / 8] >> (code % 8)) & 1) != 0) keys.codes.set(code);
  TakeModifiers(connection, keys);
  LetGoOfWhatTheServerHasUp(keys, ReleaseOnTheRoad, PressLastOnTheRoad);
}

}  // namespace tessel
