#pragma once

#include "platform/menus/menu_item.h"

namespace tessel {

// The About item. On this desktop it stays where the program puts it (the File
// menu) and is chosen and dispatched by name like any other item.
class AppleMenuItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
};

}  // namespace tessel
