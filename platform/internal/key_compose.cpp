/*
 * Composes key presses with xkbcommon. The constructor builds a compose state from the table for
 * the environment's locale. Press feeds each keysym to that state and turns its status into pass,
 * swallow or composed text. ComposedPress turns that outcome into the key event the widget gets.
 * When the context or table cannot be made, the state stays null and every press passes.
 */
#include "platform/internal/key_compose.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <xkbcommon/xkbcommon-keysyms.h>
#include <QKeyEvent>

namespace tessel {
namespace {

// The locale as the environment gives it for characters.
const char* EnvironmentLocale() {
  // The first of these that is set and non-empty wins: with LC_ALL empty and LC_CTYPE unset,
  // LANG's value is used.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  return "C";
}

}  // namespace

// state_ starts null with its deleter. Only the state is kept, and the context and table handles
// are released as the constructor returns.
KeyCompose::KeyCompose() : state_(nullptr, &xkb_compose_state_unref) {
  const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                           &xkb_context_unref);
  if (!context) return;
  const std::unique_ptr<xkb_compose_table, decltype(&xkb_compose_table_unref)> table(
      xkb_compose_table_new_from_locale(context.get(), EnvironmentLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS),
      &xkb_compose_table_unref);
  if (table) state_.reset(xkb_compose_state_new(table.get(), XKB_COMPOSE_STATE_NO_FLAGS));
}

KeyCompose::Result KeyCompose::Press(xkb_keysym_t keysym) {
  if (!state_) return {};
  // A modifier leaves the state as it was: between the keys of a sequence it goes no
  // further, as Qt keeps it from the widget too.
  xkb_compose_state_feed(state_.get(), keysym);
  switch (xkb_compose_state_get_status(state_.get())) {
    case XKB_COMPOSE_COMPOSING:
      return {Outcome::kSwallow, {}};
    case XKB_COMPOSE_COMPOSED: {
      std::array<char, 64> bytes{};
      // The returned size may exceed the buffer, so at most 63 bytes are read, leaving out the
      // terminating null: a size of 70 reads 63.
      const int size = xkb_compose_state_get_utf8(state_.get(), bytes.data(), bytes.size());
      // Reset after reading, so the next press starts a new sequence.
      xkb_compose_state_reset(state_.get());
      return {Outcome::kComposed, QString::fromUtf8(bytes.data(), std::min<int>(size, int(bytes.size()) - 1))};
    }
    case XKB_COMPOSE_CANCELLED:
      // The sequence is dropped; the press that broke it passes.
      xkb_compose_state_reset(state_.get());
      break;
    case XKB_COMPOSE_NOTHING:
      break;
  }
  return {};
}

bool KeyCompose::Composing() const {
  return state_ && xkb_compose_state_get_status(state_.get()) == XKB_COMPOSE_COMPOSING;
}

bool KeyCompose::BeginsASequence(xkb_keysym_t keysym) {
  // The whole range of dead keysyms, plus the Compose key itself.
  return (keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay) || keysym == XKB_KEY_Multi_key;
}

std::unique_ptr<QKeyEvent> ComposedPress(KeyCompose& compose, const QKeyEvent& press) {
  const KeyCompose::Result composed = compose.Press(press.nativeVirtualKey());
  if (composed.outcome == KeyCompose::Outcome::kSwallow) return nullptr;
  if (composed.outcome == KeyCompose::Outcome::kPass) return std::unique_ptr<QKeyEvent>(press.clone());
  // Same type, key, codes and auto-repeat as the press, but with the sequence's text and no
  // modifiers.
  auto typed = std::make_unique<QKeyEvent>(press.type(), press.key(), Qt::NoModifier, press.nativeScanCode(),
                                           press.nativeVirtualKey(), press.nativeModifiers(), composed.text,
                                           press.isAutoRepeat());
  // The timestamp is copied separately, as the constructor takes none.
  typed->setTimestamp(press.timestamp());
  return typed;
}

}  // namespace tessel
