#pragma once
// The program's menus as data: every item of the menu bar with its place, name,
// text, shortcut and AutoEnable switch, in the order the items are built.

#include <span>
#include <string_view>

namespace tessel {

// The class an item is made of: the Quit and About items are the platform's own
// kinds, every other item (titles, headers and separators included) a plain one.
enum class MenuItemKind { Plain, Quit, About };

struct MenuRow {
  // Where the item goes: a title has neither; a menu's item names its menu; a
  // submenu's item names its menu and its header.
  std::string_view menu;
  std::string_view submenu;
  std::string_view name;
  // "-" makes a separator.
  std::string_view text;
  // Empty for none.
  std::string_view shortcut;
  bool autoEnable;
  MenuItemKind kind = MenuItemKind::Plain;
};

// All rows, menu after menu, each title before its items and each submenu header
// right before its own items.
std::span<const MenuRow> MenuTree();

// The eight menu titles in the order they stand on the bar.
std::span<const std::string_view> MenuTitles();

// Whether the row heads a submenu (some row names it as its submenu).
bool IsSubmenuHeader(const MenuRow& row);

}  // namespace tessel
