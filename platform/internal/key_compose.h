#pragma once
// Inside platform/ only: dead keys and the Compose key composed with the keys after
// them, for keys read from the X server by the program itself.

#include <memory>

#include <xkbcommon/xkbcommon-compose.h>
#include <QString>

class QKeyEvent;

namespace tessel {

// Presses fed in order, composed by the compose table of the environment's locale
// (LC_ALL, else LC_CTYPE, else LANG), as Qt's compose input context composes keys
// typed into a widget that takes input methods: a press that begins or goes on with
// a sequence goes no further, nor does a modifier's while one is under way;
// the press that ends it types what the sequence makes, whatever modifiers are held;
// and a press that breaks it passes as it is, the sequence dropped. Without a compose
// table every press passes as it is.
class KeyCompose {
 public:
  enum class Outcome { kPass, kSwallow, kComposed };
  struct Result {
    Outcome outcome = Outcome::kPass;
    // What a sequence ended by the press types.
    QString text;
  };

  KeyCompose();
  Result Press(xkb_keysym_t keysym);
  // A sequence is under way: the keys after it go on with it.
  bool Composing() const;
  // The press begins a sequence (a dead key, the Compose key).
  static bool BeginsASequence(xkb_keysym_t keysym);

 private:
  std::unique_ptr<xkb_compose_state, decltype(&xkb_compose_state_unref)> state_;
};

// The key press as it goes into a widget that takes input methods: none when the
// sequence swallows it, else the press itself, or the press typing what the sequence
// makes, with no modifiers (Qt's input method commits the text whatever is held: a text
// field types it and no shortcut takes it). The keysym is the event's native virtual key.
std::unique_ptr<QKeyEvent> ComposedPress(KeyCompose& compose, const QKeyEvent& press);

}  // namespace tessel
