#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"

namespace tessel {

class MenuItemImpl;

// One entry of a menu bar: a menu title, a menu's item, a submenu header or a
// separator (Text "-"). Items form a tree: Append adds a child, and an item with
// children shows them as its menu.
//
// Choosing an enabled item, with the pointer or by its shortcut, raises its Action
// first; when that leaves the choice unhandled (no handler, or it returns false),
// the menu bar passes it on to the handler registered under the item's Name on the
// front window, then on the application (see MenuBar).
//
// AutoEnable on makes the item usable at every showing of its menu; with it off the
// item is usable only when an enable-menu event enables it for that showing.
class MenuItem : public Object, public std::enable_shared_from_this<MenuItem> {
 public:
  MenuItem();
  // An item with its name, text and shortcut, AutoEnable on.
  MenuItem(std::string_view name, std::string_view text, std::string_view shortcut = {});
  ~MenuItem() override;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const;
  void SetName(std::string_view name);
  const std::string& Text() const;
  // "-" makes the item a separator. A "&" marks the letter that opens the item
  // with Alt.
  void SetText(std::string_view text);
  bool IsSeparator() const;

  // Modifier names and one key joined by "+": "Cmd+N", "Cmd+Option+S"; empty for
  // none. Cmd is Ctrl, Option is Alt (Shift answers for it as well, as with
  // drags). Text the shortcut reader cannot make sense of gives no shortcut.
  const std::string& KeyboardShortcut() const;
  void SetKeyboardShortcut(std::string_view shortcut);

  bool AutoEnable() const;
  void SetAutoEnable(bool on);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void Enable() { SetEnabled(true); }

  // Children, counted from 0.
  int Count() const;
  std::shared_ptr<MenuItem> Item(int index) const;
  // Adds the item as the last child; an item already in a menu moves here.
  void Append(std::shared_ptr<MenuItem> item);
  std::shared_ptr<MenuItem> Parent() const;
  // The child of that name, or empty. Names compare with ASCII letter case ignored.
  std::shared_ptr<MenuItem> Child(std::string_view name) const;
  // The item of that name anywhere below this one (children, their children, ...),
  // or empty; letter case ignored.
  std::shared_ptr<MenuItem> Lookup(std::string_view name) const;

  // Chooses the item as the user does, if it is enabled: Action, and then the
  // registered handler of its name. The handler's result; false when nothing
  // handled the choice.
  bool Choose();

  std::function<bool()> Action;
  virtual bool Event_Action();

  MenuItemImpl& Impl() { return *impl_; }
  const MenuItemImpl& Impl() const { return *impl_; }

 protected:
  // How a child joins and leaves what this item shows: a menu, or, for the menu
  // bar, the bar itself.
  virtual void AttachChild(MenuItem& child);
  virtual void DetachChild(MenuItem& child);

 private:
  std::unique_ptr<MenuItemImpl> impl_;
};

}  // namespace tessel
