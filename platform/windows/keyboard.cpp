/*
 * Answers key-state questions from the keys FollowedKeys has tracked, mapping Qt's modifiers to
 * the program's Command and Option names.
 */
#include "platform/windows/keyboard.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/internal/keys_followed.h"

namespace tessel::Keyboard {

bool SpaceDown() { return FollowedKeys().Holds(Qt::Key_Space); }
// Command is read from the control modifier.
bool CommandDown() { return FollowedKeys().control; }
// True when either Alt or Shift is held.
bool OptionDown() { return FollowedKeys().alt || FollowedKeys().shift; }
bool ShiftDown() { return FollowedKeys().shift; }

bool AsyncKeyDown(int keyCode) {
  // The original keyboard's virtual key codes the program asks about.
  static constexpr std::array<std::pair<int, int>, 11> kKeys = {{
      {0x23, Qt::Key_P},
      {0x24, Qt::Key_Return},
      {0x31, Qt::Key_Space},
      {0x35, Qt::Key_Escape},
      {0x4C, Qt::Key_Enter},
      {0x74, Qt::Key_PageUp},
      {0x79, Qt::Key_PageDown},
      {0x7B, Qt::Key_Left},
      {0x7C, Qt::Key_Right},
      {0x7D, Qt::Key_Down},
      {0x7E, Qt::Key_Up},
  }};
  // Looks up the pair by its first member; a code not in the table is never held.
  const auto found = std::ranges::find(kKeys, keyCode, &std::pair<int, int>::first);
  return found != kKeys.end() && FollowedKeys().Holds(found->second);
}

}  // namespace tessel::Keyboard
