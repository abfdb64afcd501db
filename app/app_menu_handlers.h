#pragma once

#include <array>
#include <string_view>

namespace tessel {

class App;

// One application command: the name of its menu item and the App method that
// carries it out.
struct AppMenuHandler {
  std::string_view itemName;
  bool (tessel::App::*handler)();
};

// The 44 commands of the application object, in the order App declares them.
extern const std::array<AppMenuHandler, 44> kAppMenuHandlers;

// Registers every command of the table on app under its item name, bound to app.
void AddAppMenuHandlers(class App& app);

}  // namespace tessel
