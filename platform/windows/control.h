#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/bounded.h"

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

  // The tip shown while the pointer rests over the control; empty shows none.
  std::string HelpTag() const;
  void SetHelpTag(const std::string& tag);

  // Places the control in a container (a group box, a rectangle, ...), or back on the
  // window itself with nullptr. Its bounds stay in window pixels; it is shown only
  // while the container is, moves with it, and its locks act against the
  // container's edges instead of the window's. A container of its own content, or
  // one on another window, is refused.
  void SetContainer(Control* container);
  Control* Container() const;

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
  const ControlImpl& Impl() const { return *impl_; }

 protected:
  Control(Window& window, std::unique_ptr<ControlImpl> impl);

  // Puts the widget at the bounds, in its Qt parent's pixels.
  void PlaceWidget();
  // The height the widget takes for a control of that height; the same unless a
  // kind needs more room to show what it shows.
  virtual int ShownHeight(int height) const { return height; }

 private:
  // Called after the size has changed, before anything is shown.
  virtual void SizeChanged() {}
  void ApplyGeometry(int left, int top, int width, int height);
  // Moves by (dx, dy) with a container, then follows a change of the window's or
  // the container's size (dw, dh) by the locks.
  void FollowEdges(int dx, int dy, int dw, int dh);
  // Moves the contained controls by a move of this one and lays them out for a
  // change of its size.
  void CarryContent(int dx, int dy, int dw, int dh);

  friend class Window;
  std::unique_ptr<ControlImpl> impl_;
};

}  // namespace tessel
