#pragma once

#include <memory>

#include "platform/menus/menu_item.h"

namespace tessel {

class MenuBarImpl;
class Window;

// A menu bar: its children are the menu titles, their children the menus' items.
// One bar may serve the application and several windows at once; each window
// shows it above its content area (Window::SetMenuBar).
//
// Before any of its menus opens, and before a key press that is one of its
// shortcuts is carried out, the bar readies its items (PrepareForUse), so an item
// whose AutoEnable is off is usable only while an enable-menu event says so.
class MenuBar : public MenuItem {
 public:
  MenuBar();
  ~MenuBar() override;

  // Readies the items for one showing: every item with AutoEnable on is enabled
  // and every other one disabled; then the front window's EnableMenuItems event
  // and the application's run, and enable what applies. Last, each submenu header
  // is enabled exactly when one of its items is.
  void PrepareForUse();

  // The window the bar serves now: the one whose bar has a menu open, else the
  // active window when it shows this bar, else the document window showing it that
  // was active last, else any shown document window showing it; none without one.
  Window* FrontWindow() const;

  // Carries out the choice of an item: its Action; when that leaves it unhandled,
  // the handler registered under its name on the window its menu bar was last
  // readied for (while that one still shows the bar; else the front window), else
  // on the registered application. The result of whichever ran; false when
  // none did. A command refused for want of memory (want_of_memory.h) has been
  // reported there, and gives false.
  static bool Dispatch(MenuItem& item);

  MenuBarImpl& BarImpl() { return *barImpl_; }

 protected:
  void AttachChild(MenuItem& child) override;
  void DetachChild(MenuItem& child) override;

 private:
  static bool Run(MenuItem& item);

  std::unique_ptr<MenuBarImpl> barImpl_;
};

}  // namespace tessel
