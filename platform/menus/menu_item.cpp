/*
 * Builds the menu tree on Qt actions: each item owns a QAction, gains a QMenu only once it has
 * children, and holds its children by shared pointer and its parent by weak pointer. Append moves
 * an item under its new parent and shows its action in that parent's menu, or in the bar through
 * MenuBar's override. A choice, whether from a trigger or from Choose, readies the root bar and
 * then goes through MenuBar::Dispatch.
 */
#include "platform/menus/menu_item.h"

#include <algorithm>

#include "platform/internal/menu_item_impl.h"
#include "platform/internal/menu_shortcut.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_handlers.h"

namespace tessel {

// Made lazily, on the first child. From then on the action opens this menu, and SetText keeps the
// menu's title in step with the item's text.
QMenu* MenuItemImpl::EnsureMenu() {
  if (!menu) {
    menu = QtOwned<QMenu>::Make();
    menu->setTitle(action->text());
    action->setMenu(menu.get());
  }
  return menu.get();
}

MenuItem::MenuItem() : impl_(std::make_unique<MenuItemImpl>()) {
  impl_->action = QtOwned<QAction>::Make();
  // Shortcuts work in whichever window shows the menu bar.
  impl_->action->setShortcutContext(Qt::WindowShortcut);
  // Enabled is read again when the action fires, so a press whose readying has just disabled the
  // item does nothing.
  QObject::connect(impl_->action.get(), &QAction::triggered, impl_->action.get(), [this] {
    // The menu was readied when it opened, or the shortcut's key press readied it.
    if (Enabled()) MenuBar::Dispatch(*this);
  });
}

MenuItem::MenuItem(std::string_view name, std::string_view text, std::string_view shortcut) : MenuItem() {
  SetName(name);
  SetText(text);
  SetKeyboardShortcut(shortcut);
}

MenuItem::~MenuItem() {
  // The action goes later; it must not reach this item any more.
  if (impl_->action) impl_->action->disconnect(impl_->action.get());
  // Children still held elsewhere are left without a parent.
  for (auto& child : impl_->children) child->impl_->parent.reset();
}

const std::string& MenuItem::Name() const { return impl_->name; }
void MenuItem::SetName(std::string_view name) {
  impl_->name = name;
  impl_->action->setObjectName(QString::fromStdString(impl_->name));
}

const std::string& MenuItem::Text() const { return impl_->text; }
void MenuItem::SetText(std::string_view text) {
  impl_->text = text;
  const QString shown = QString::fromStdString(impl_->text);
  impl_->action->setSeparator(IsSeparator());
  // A separator is a line only: some styles would draw its "-" as a label.
  impl_->action->setText(IsSeparator() ? QString() : shown);
  if (impl_->menu) impl_->menu->setTitle(shown);
}
// Only the exact text "-" counts, so " - " is an ordinary label.
bool MenuItem::IsSeparator() const { return impl_->text == "-"; }

const std::string& MenuItem::KeyboardShortcut() const { return impl_->shortcut; }
void MenuItem::SetKeyboardShortcut(std::string_view shortcut) {
  impl_->shortcut = shortcut;
  impl_->action->setShortcuts(KeySequencesOf(shortcut));
}

bool MenuItem::AutoEnable() const { return impl_->autoEnable; }
void MenuItem::SetAutoEnable(bool on) { impl_->autoEnable = on; }
// The enabled state lives only on the QAction, so Qt's greying and Enabled always agree.
bool MenuItem::Enabled() const { return impl_->action->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { impl_->action->setEnabled(enabled); }

int MenuItem::Count() const { return int(impl_->children.size()); }
std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
  // An index out of range gives null, so Item(Count()) is empty.
  if (index < 0 || index >= Count()) return nullptr;
  return impl_->children[std::size_t(index)];
}
std::shared_ptr<MenuItem> MenuItem::Parent() const { return impl_->parent.lock(); }

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
  // A null item or the item itself is ignored, and the ancestor walk below stops cycles such as
  // appending a bar to one of its own titles.
  if (!item || item.get() == this) return;
  // An item cannot hold one of its own ancestors.
  for (auto up = Parent(); up; up = up->Parent())
    if (up == item) return;
  // The item leaves its old parent's list and view first, so it never shows twice. Appending it
  // again to the same parent moves it to the end.
  if (auto old = item->Parent()) {
    std::erase(old->impl_->children, item);
    old->DetachChild(*item);
  }
  // weak_from_this is empty unless this item is owned by a shared_ptr.
  item->impl_->parent = weak_from_this();
  impl_->children.push_back(item);
  AttachChild(*item);
}

void MenuItem::AttachChild(MenuItem& child) { impl_->EnsureMenu()->addAction(child.impl_->action.get()); }
void MenuItem::DetachChild(MenuItem& child) {
  if (impl_->menu) impl_->menu->removeAction(child.impl_->action.get());
}

std::shared_ptr<MenuItem> MenuItem::Child(std::string_view name) const {
  for (const auto& child : impl_->children)
    if (SameMenuName(child->Name(), name)) return child;
  return nullptr;
}

// The search is depth first in child order: a match anywhere under an earlier child wins over a
// later sibling.
std::shared_ptr<MenuItem> MenuItem::Lookup(std::string_view name) const {
  for (const auto& child : impl_->children) {
    if (SameMenuName(child->Name(), name)) return child;
    if (auto found = child->Lookup(name)) return found;
  }
  return nullptr;
}

bool MenuItem::Choose() {
  // Only a MenuBar root is readied; an item outside any bar keeps whatever enabling it already
  // had.
  std::shared_ptr<MenuItem> root = shared_from_this();
  while (auto up = root->Parent()) root = up;
  if (auto bar = std::dynamic_pointer_cast<MenuBar>(root)) bar->PrepareForUse();
  if (!Enabled()) return false;
  return MenuBar::Dispatch(*this);
}

// With no Action the choice counts as unhandled, so Dispatch goes on to the named handlers.
bool MenuItem::Event_Action() { return Action ? Action() : false; }

}  // namespace tessel
