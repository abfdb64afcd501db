#pragma once
// Inside platform/ only: the Qt side of a menu item.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>

#include "platform/internal/qt_owned.h"

namespace tessel {

class MenuItem;

class MenuItemImpl {
 public:
  // The action that stands for the item in its parent's menu (or in a menu bar).
  QtOwned<QAction> action;
  // Made when the item becomes a menu title or gets its first child.
  QtOwned<QMenu> menu;
  std::string name;
  std::string text;
  std::string shortcut;
  bool autoEnable = true;
  std::weak_ptr<MenuItem> parent;
  std::vector<std::shared_ptr<MenuItem>> children;

  // The item's menu, made on first need and hung on the action.
  QMenu* EnsureMenu();
};

}  // namespace tessel
