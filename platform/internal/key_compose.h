#pragma once
// Inside platform/ only: dead keys and the Compose key composed with the keys after
// them, for keys read from the X server by the program itself.

#include <memory>

#include <xkbcommon/xkbcommon-compose.h>
#include <QString>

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

 private:
  std::unique_ptr<xkb_compose_state, decltype(&xkb_compose_state_unref)> state_;
};

}  // namespace tessel
