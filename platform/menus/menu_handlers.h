#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessel {

// Menu item names compare with ASCII letter case ignored: the folded form of a
// name, and the comparison.
std::string FoldedMenuName(std::string_view name);
bool SameMenuName(std::string_view a, std::string_view b);

// Menu command handlers registered by item name, as the application object and
// each window keep them. Names compare with ASCII letter case ignored.
class MenuHandlers {
 public:
  using Handler = std::function<bool()>;

  // A later registration under the same name takes the place of the earlier one.
  void Add(std::string_view name, Handler handler);
  // The handler registered under the name, or nullptr.
  const Handler* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace tessel
