#pragma once

#include <memory>

#include "platform/windows/window.h"

namespace tessel {

// A window of which at most one lives: Instance builds it (and opens it, which
// raises its Open events) when none exists, and closing it lets it go, so the next
// Instance starts from a fresh form.
template <class W>
class SingleWindow : public Window {
 public:
  static std::shared_ptr<W> Instance() {
    auto& slot = Slot();
    if (!slot) {
      slot = std::make_shared<W>();
      slot->OpenWindow();
    }
    return slot;
  }
  // The living instance, or empty; builds nothing.
  static std::shared_ptr<W> Existing() { return Slot(); }

  // True once the window has closed (it may still be held by whoever showed it).
  bool Closed() const { return closed_; }

  void Event_Close() override {
    closed_ = true;
    Window::Event_Close();
    // Whoever shows the window may still hold it; otherwise it goes now, and this
    // must be the last thing done with it.
    auto last = std::move(Slot());
  }

 private:
  bool closed_ = false;

  static std::shared_ptr<W>& Slot() {
    static std::shared_ptr<W> slot;
    return slot;
  }
};

}  // namespace tessel
