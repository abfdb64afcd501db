#pragma once
// Inside platform/ only: the keys held, as followed from the events the program
// receives (see Keyboard).

#include <optional>
#include <set>

namespace tessel {

struct HeldKeys {
  // Every key held, by Qt key.
  std::set<int> keys;
  bool space = false;
  bool control = false;
  bool alt = false;
  bool shift = false;
};

// The keys held, as the events the application has delivered tell, from its making
// on.
const HeldKeys& FollowedKeys();

// While it lives, the input delivered was held back and is raised after input the
// user gave later (work held it, the box it showed took the later). An event older
// than one already followed tells the keys held while its handlers run; what lasts of
// it is only what no later event has overtaken: a key let go of since stays let go of,
// the modifiers stay as the latest event had them. Events are ordered by their
// timestamps (the window system's time); one without (0) is followed as it comes.
class RaisingHeldInput {
 public:
  RaisingHeldInput();
  ~RaisingHeldInput();
  RaisingHeldInput(const RaisingHeldInput&) = delete;
  RaisingHeldInput& operator=(const RaisingHeldInput&) = delete;

 private:
  // What older input told as this raising began.
  std::optional<HeldKeys> older_;
};

}  // namespace tessel
