#pragma once

#include <functional>
#include <memory>

#include "platform/bounded.h"

namespace tessel {

class ControlImpl;
class MouseCursor;
class Window;

// What every control on a window has: a place in the window (in window pixels,
// from the content area's top-left corner), visibility, enabling, locks to the
// window's edges, a cursor and the Open event. Controls made later lie on top of
// those made earlier.
class Control : public Bounded {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  PixelRect Bounds() const override;
  // Sizes below zero count as zero.
  void SetBounds(int left, int top, int width, int height) override;

  bool Visible() const;
  void SetVisible(bool visible);
  // A disabled control takes no mouse events.
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // When the window changes size: a control locked left and right grows with it,
  // one locked right only keeps its distance from the right edge, and likewise top
  // and bottom.
  bool LockLeft = true;
  bool LockTop = true;
  bool LockRight = false;
  bool LockBottom = false;

  // The pointer's shape over the control; empty gives the standard pointer.
  void SetMouseCursor(std::shared_ptr<MouseCursor> cursor);
  std::shared_ptr<MouseCursor> GetMouseCursor() const;

  // The window it lies on; empty once that window is gone.
  Window* ParentWindow() const;

  // Raised by the window's opening (Window::OpenWindow), or, for a control made on
  // a window already open, as soon as the run loop turns.
  std::function<void()> Open;
  virtual void Event_Open();

  ControlImpl& Impl() { return *impl_; }

 protected:
  Control(Window& window, std::unique_ptr<ControlImpl> impl);

 private:
  // Called after the size has changed, before anything is shown.
  virtual void SizeChanged() {}
  void ApplyGeometry(int left, int top, int width, int height);

  friend class Window;
  std::unique_ptr<ControlImpl> impl_;
};

}  // namespace tessel
