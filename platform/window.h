#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bounded.h"

namespace tessel {

class Control;
class MenuBar;
class WindowImpl;

// A top-level window holding controls. Position and size are those of its content
// area, in screen pixels. Events are synchronous: a subclass answers them by
// overriding the Event_ methods, anyone else by setting the matching member; an
// event with neither is skipped.
//
// A new window is hidden, untitled and 300 x 300 at (100, 100), without a menu bar.
// A menu bar is shown above the content area, so the window's bounds stay those
// of its content.
class Window : public Bounded {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::string Title() const;
  void SetTitle(const std::string& title);

  PixelRect Bounds() const override;
  // Sizes below one pixel count as one.
  void SetBounds(int left, int top, int width, int height) override;

  // The first Show opens the window (see OpenWindow) before it appears.
  void Show();
  void Hide();
  bool Visible() const;
  // Closes the window as the user's close box does: it disappears and raises Close.
  // Closing the last window ends the run loop.
  void CloseWindow();

  // Raises Open on every control, in the order they were made, and then on the
  // window; once only. Show does this on the first showing, so a window can also be
  // opened and filled while still hidden.
  void OpenWindow();
  bool IsOpen() const;

  // The menu bar shown above the content; the same bar may serve other windows.
  void SetMenuBar(std::shared_ptr<tessel::MenuBar> bar);
  std::shared_ptr<tessel::MenuBar> MenuBar() const;
  // Registers the handler of the menu item of that name (letter case ignored) for
  // while this window is in front; a later one for the same name replaces it.
  void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);

  std::function<void()> Open;
  std::function<void()> Close;
  // After every change of size of an open window, once its controls have followed
  // their locks.
  std::function<void()> Resized;

  // Before a menu of the window's menu bar opens, or one of its shortcuts is
  // carried out, while the window is in front: enable the items that apply.
  std::function<void()> EnableMenuItems;

  virtual void Event_Open();
  virtual void Event_Close();
  virtual void Event_Resized();
  virtual void Event_EnableMenuItems();

  WindowImpl& Impl() { return *impl_; }

 private:
  friend class WindowWidget;
  // Lays the controls out for a new size and raises Resized, when the size changed.
  void FollowSize(int width, int height);
  // The height the menu bar takes above the content; 0 without one.
  int MenuBarHeight() const;
  // Places the menu bar and the content within the top-level widget.
  void PlaceContent();

  std::unique_ptr<WindowImpl> impl_;
};

}  // namespace tessel
