/*
 * Builds the program's one menu bar from the rows of the menu tree and keeps it as a lazily made
 * singleton. The accessor makes the bar under a shared pointer and only then runs Constructor,
 * which calls the eight builders in bar order. Each builder scans every row, creates one menu's
 * title and items, and attaches each item to a parent found by name on the bar. ReleaseMenuBar1
 * drops the stored pointer.
 */
#include "startup/menu_bar1.h"

#include "platform/menus/apple_menu_item.h"
#include "platform/menus/quit_menu_item.h"
#include "startup/menu_tree.h"

namespace tessel {
namespace {

// One pointer shared by the accessor and ReleaseMenuBar1; it is empty until the first call.
std::shared_ptr<class MenuBar1>& ImplicitInstance() {
  static std::shared_ptr<class MenuBar1> instance;
  return instance;
}

// Quit and About get platform item classes; Plain, and any kind not listed, get a base MenuItem.
std::shared_ptr<MenuItem> NewItem(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Quit:
      return std::make_shared<QuitMenuItem>();
    case MenuItemKind::About:
      return std::make_shared<AppleMenuItem>();
    case MenuItemKind::Plain:
      break;
  }
  return std::make_shared<MenuItem>();
}

}  // namespace

// Order matters: a title must already hang on the bar before its items look it up with Child.
void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
  Untitled5();
  Untitled6();
  Untitled7();
}

void MenuBar1::Untitled0() { BuildMenu(MenuTitles()[0]); }
void MenuBar1::Untitled1() { BuildMenu(MenuTitles()[1]); }
void MenuBar1::Untitled2() { BuildMenu(MenuTitles()[2]); }
void MenuBar1::Untitled3() { BuildMenu(MenuTitles()[3]); }
void MenuBar1::Untitled4() { BuildMenu(MenuTitles()[4]); }
void MenuBar1::Untitled5() { BuildMenu(MenuTitles()[5]); }
void MenuBar1::Untitled6() { BuildMenu(MenuTitles()[6]); }
void MenuBar1::Untitled7() { BuildMenu(MenuTitles()[7]); }

void MenuBar1::BuildMenu(std::string_view title) {
  for (const MenuRow& row : MenuTree()) {
    // For "EditMenu", the row {"", "", "EditMenu"} is its title, while {"EditMenu", "EditPaste",
    // "PasteAsColor"} is one of its items.
    const bool isTitle = row.menu.empty() && row.name == title;
    if (!isTitle && row.menu != title) continue;
    auto item = NewItem(row.kind);
    item->SetName(row.name);
    item->SetAutoEnable(row.autoEnable);
    item->SetText(row.text);
    // Separators and submenu headers never take a shortcut.
    if (row.text != "-" && !IsSubmenuHeader(row)) item->SetKeyboardShortcut(row.shortcut);
    // The parent is found anew from the bar, by name, for every item.
    std::shared_ptr<MenuItem> parent = isTitle ? shared_from_this() : Child(row.menu);
    // This needs the header row to come before its items. A parent that is not found leaves the
    // item unattached.
    if (parent && !row.submenu.empty()) parent = parent->Child(row.submenu);
    if (parent) parent->Append(item);
  }
}

std::shared_ptr<class MenuBar1> MenuBar1() {
  auto& instance = ImplicitInstance();
  if (!instance) {
    // Stored only once whole, so a build that throws leaves nothing half-made.
    auto bar = std::make_shared<class MenuBar1>();
    bar->Constructor();
    instance = bar;
  }
  return instance;
}

void ReleaseMenuBar1() { ImplicitInstance().reset(); }

}  // namespace tessel
