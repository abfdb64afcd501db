#pragma once
// The application object's menu handlers, bound to their items by item name.

#include <span>
#include <string_view>

namespace tessel {

class App;

// One binding: the item's name and the App handler it runs (empty where App has
// no such handler, which leaves the item without an action).
struct AppMenuBinding {
  std::string_view item;
  bool (App::*handler)();
};

// The 44 bindings, in the order App declares its handlers.
std::span<const AppMenuBinding> AppMenuBindings();

// Registers each bound handler on the object App() returns, under its item's name;
// nothing while there is no application object.
void ApplicationAddMenuHandlers();

}  // namespace tessel
