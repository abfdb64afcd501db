/*
 * Names are folded to lowercase ASCII, and handlers are stored and looked up under that folded
 * form, so "Open" and "OPEN" share one entry.
 */
#include "platform/menus/menu_handlers.h"

namespace tessel {
std::string FoldedMenuName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return folded;
}

bool SameMenuName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && FoldedMenuName(a) == FoldedMenuName(b);
}

void MenuHandlers::Add(std::string_view name, Handler handler) { handlers_[FoldedMenuName(name)] = std::move(handler); }

const MenuHandlers::Handler* MenuHandlers::Find(std::string_view name) const {
  const auto found = handlers_.find(FoldedMenuName(name));
  // A handler that was registered but is empty counts as none, so Dispatch goes on to the next
  // place to look.
  return found != handlers_.end() && found->second ? &found->second : nullptr;
}

}  // namespace tessel
