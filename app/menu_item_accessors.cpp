/*
 * Defines one accessor per name in the header's two item lists, plus a table pairing each name
 * with its accessor and a helper that enables a batch. Every call looks the item up again through
 * ApplicationMenuItem, so nothing is cached between calls.
 */
#include "app/menu_item_accessors.h"

#include "app/app.h"
#include "platform/menus/menu_bar.h"

namespace tessel {

std::shared_ptr<MenuItem> ApplicationMenuItem(std::string_view name) {
  // The class keyword is needed because the function App() hides the type's name here.
  class App* app = App();
  auto bar = app ? app->MenuBar() : nullptr;
  return bar ? bar->Lookup(name) : nullptr;
}

#define TESSEL_DEFINE_MENU_ITEM_ACCESSOR(name) \
  std::shared_ptr<MenuItem> name() { return ApplicationMenuItem(#name); }
TESSEL_APP_ENABLED_MENU_ITEMS(TESSEL_DEFINE_MENU_ITEM_ACCESSOR)
TESSEL_WINDOW_ENABLED_MENU_ITEMS(TESSEL_DEFINE_MENU_ITEM_ACCESSOR)
#undef TESSEL_DEFINE_MENU_ITEM_ACCESSOR

namespace {

#define TESSEL_MENU_ITEM_ACCESSOR_ROW(name) MenuItemAccessor{#name, &name},
// The rows follow the header's lists: application-enabled items first, then window-enabled ones.
constexpr MenuItemAccessor kAccessors[] = {TESSEL_APP_ENABLED_MENU_ITEMS(TESSEL_MENU_ITEM_ACCESSOR_ROW)
                                               TESSEL_WINDOW_ENABLED_MENU_ITEMS(TESSEL_MENU_ITEM_ACCESSOR_ROW)};
#undef TESSEL_MENU_ITEM_ACCESSOR_ROW

}  // namespace

std::span<const MenuItemAccessor> MenuItemAccessors() { return kAccessors; }

void EnableItems(std::initializer_list<std::shared_ptr<MenuItem> (*)()> items) {
  for (auto get : items) {
    // An empty result is skipped rather than enabled.
    if (auto item = get()) item->Enable();
  }
}

}  // namespace tessel
