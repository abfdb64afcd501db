#pragma once

namespace tessel {

// Shows the busy pointer over the whole program while it lives, then the pointer
// that was shown before. Does nothing without an application object.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_ = false;
};

}  // namespace tessel
