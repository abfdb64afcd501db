#pragma once
// Inside platform/ only: the keys held, as followed from the events the program
// receives (see Keyboard).

#include <bitset>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QKeyEvent;

namespace tessel {

// A key of the keyboard: its X key code (the event's native scan code), or, for an
// event without one (synthetic, offscreen), its Qt key. Its press and its release may
// read as different Qt keys (Shift let go of between them, over a keypad key with Num
// Lock on); the key itself is the same.
struct PhysicalKey {
  std::uint32_t scanCode = 0;
  int qtKey = 0;
  auto operator<=>(const PhysicalKey&) const = default;
};

// The modifiers Keyboard tells.
struct HeldModifiers {
  bool control = false;
  bool alt = false;
  bool shift = false;

  // The key of a modifier, as Qt names it, goes down or up; any other key changes none.
  void TakeModifierKey(int qtKey, bool down);
};

struct HeldKeys : HeldModifiers {
  // Every key held, with the Qt key its press meant.
  std::map<PhysicalKey, int> keys;

  // Whether a key held was pressed as this Qt key.
  bool Holds(int qtKey) const;
};

// The keys held, as the events the application has delivered tell, from its making
// on.
const HeldKeys& FollowedKeys();

// While it lives, the input delivered was held back and is raised after input the
// user gave later (work held it, the box it showed took the later). An event older
// than one already followed, or as old, tells the keys held while its handlers run;
// what lasts of it is only what no later event has overtaken: a key let go of since
// stays let go of, the modifiers stay as the latest event had them. Events are
// ordered by their timestamps (the window system's time), live ones always the
// latest. A raised event without one (0) is as old as any: a press of it lasts only
// if no event of its key was followed before it was raised.
// A key the key road sends on goes in its place (`kInItsPlace`): the road sends keys
// in the order typed, so the events followed in its millisecond came before it.
// Once another program has taken the keyboard, what is raised late before any event is
// followed live again was typed before: a press of it lasts only while it is delivered,
// its release having gone to the other program.
class RaisingHeldInput {
 public:
  enum class Place { kLate, kInItsPlace };
  explicit RaisingHeldInput(Place place = Place::kLate);
  ~RaisingHeldInput();
  RaisingHeldInput(const RaisingHeldInput&) = delete;
  RaisingHeldInput& operator=(const RaisingHeldInput&) = delete;

 private:
  // What older input told as this raising began, and whether the raising around it
  // goes in its place.
  std::optional<HeldKeys> older_;
  bool inItsPlace_;
};

// The keys the X server has down, by their X key codes, and whether any of them is a
// Control, Alt or Shift key, as it answered when asked.
struct KeysAtTheServer : HeldModifiers {
  std::bitset<256> codes;
};

// The keyboard has come back to a window of the program's: a release typed while it was
// elsewhere (another program's window, the root, a window gone) never reached the
// program. A key followed as held that the server no longer has down is let go of now,
// as the latest event would let go of it, unless its release is still on its way to the
// program (`releaseOnItsWay`, by its X key code), which lets go of it in its place; so
// are Control, Alt and Shift, where neither the server nor a key still held holds them.
// A key the server has up whose latest event on its way to the program is a press
// (`pressLastOnItsWay`: that press's X time) was let go of elsewhere after it: that press,
// and every event of its key typed up to it, lasts only while it is delivered.
// Nothing is pressed: a key the server has down that no event of the program's told
// stays as it is.
void LetGoOfWhatTheServerHasUp(
    const KeysAtTheServer& server, const std::function<bool(std::uint32_t code)>& releaseOnItsWay,
    const std::function<std::optional<std::uint32_t>(std::uint32_t code)>& pressLastOnItsWay);

// The key road sends on the release of a key, given back (Qt reads it a moment later) or
// nowhere: the key was let go of then, whatever the press sent before it tells while its
// handlers run. It goes in its place, after the events followed as old as it.
void ReleaseInItsPlace(const QKeyEvent& release);

}  // namespace tessel
