#pragma once

#include "platform/menus/menu_item.h"

namespace tessel {

// The Quit item: choosing it starts the registered application's quit sequence
// (Application::TryQuit), which asks the application first. No handler of the
// program's is looked for.
class QuitMenuItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
  bool Event_Action() override;
};

}  // namespace tessel
