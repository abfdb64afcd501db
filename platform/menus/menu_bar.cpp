#include "platform/menus/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/internal/input_filters.h"
#include "platform/internal/menu_bar_impl.h"
#include "platform/internal/menu_item_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/runtime/application.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

void ResetEnabling(MenuItem& item) {
  for (int i = 0; i < item.Count(); ++i) {
    MenuItem& child = *item.Item(i);
    child.SetEnabled(child.AutoEnable());
    ResetEnabling(child);
  }
}

// The item under item whose shortcut is keys, or none.
MenuItem* ItemWithShortcut(const MenuItem& item, const QKeySequence& keys) {
  for (int i = 0; i < item.Count(); ++i) {
    MenuItem& child = *item.Item(i);
    if (child.Impl().action->shortcuts().contains(keys)) return &child;
    if (MenuItem* found = ItemWithShortcut(child, keys)) return found;
  }
  return nullptr;
}

// A submenu header is usable when one of its items is: each header of the menu, its
// own submenus first, follows its items as the enabling left them.
void FollowSubmenus(MenuItem& menu) {
  for (int i = 0; i < menu.Count(); ++i) {
    MenuItem& header = *menu.Item(i);
    if (header.Count() == 0) continue;
    FollowSubmenus(header);
    bool usable = false;
    for (int j = 0; j < header.Count() && !usable; ++j) {
      const MenuItem& item = *header.Item(j);
      usable = !item.IsSeparator() && item.Enabled();
    }
    header.SetEnabled(usable);
  }
}

MenuBar* BarOf(MenuItem& item) {
  MenuItem* root = &item;
  while (auto up = root->Parent()) root = up.get();
  return dynamic_cast<MenuBar*>(root);
}

// The window of the widget, when it is shown and shows the bar; else none.
Window* ShowingBar(const QWidget* widget, const MenuBar& bar) {
  const auto* top = widget != nullptr ? dynamic_cast<const WindowWidget*>(widget->window()) : nullptr;
  Window* window = top != nullptr && top->isVisible() ? top->Owner() : nullptr;
  return window != nullptr && window->MenuBar().get() == &bar ? window : nullptr;
}

bool IsDocument(const Window* window) { return window != nullptr && window->FrameKind() == Window::Frame::Document; }

}  // namespace

bool ShortcutWatcher::eventFilter(QObject* watched, QEvent* event) {
  // A key press first comes as ShortcutOverride to the window and then to the
  // focus widget; answering the widget's alone readies the bar once per press.
  if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
      ShowingBar(static_cast<QWidget*>(watched), *bar_) != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (ItemWithShortcut(*bar_, QKeySequence(key->keyCombination())) != nullptr) bar_->PrepareForUse();
  }
  return false;
}

bool RunShortcut(MenuBar& bar, const QKeySequence& keys) {
  MenuItem* item = ItemWithShortcut(bar, keys);
  if (item == nullptr || !item->Enabled()) return false;
  item->Impl().action->trigger();
  return true;
}

void MenuBarImpl::AddView(QMenuBar* view) {
  std::erase_if(views, [](const QPointer<QMenuBar>& v) { return v.isNull(); });
  views.emplace_back(view);
  for (int i = 0; i < owner->Count(); ++i) view->addAction(owner->Item(i)->Impl().action.get());
  if (!watcher) {
    watcher = QtOwned<ShortcutWatcher>::Make(owner);
    PlaceAppFilter(AppFilter::kMenuShortcuts, *watcher.get());
  }
}

MenuBar::MenuBar() : barImpl_(std::make_unique<MenuBarImpl>()) { barImpl_->owner = this; }

MenuBar::~MenuBar() {
  // A bar kept to the end of the run may outlive the Qt application.
  if (barImpl_->watcher) UnplaceAppFilter(*barImpl_->watcher.get());
}

void MenuBar::AttachChild(MenuItem& child) {
  QMenu* menu = child.Impl().EnsureMenu();
  if (!menu->property("tesselReadies").toBool()) {
    menu->setProperty("tesselReadies", true);
    // Through a weak reference: the title may outlive this bar.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [bar = std::weak_ptr<MenuItem>(weak_from_this())] {
      if (auto item = bar.lock()) static_cast<MenuBar&>(*item).PrepareForUse();
    });
  }
  for (const auto& view : barImpl_->views)
    if (view) view->addAction(child.Impl().action.get());
}

void MenuBar::DetachChild(MenuItem& child) {
  for (const auto& view : barImpl_->views)
    if (view) view->removeAction(child.Impl().action.get());
}

void MenuBar::PrepareForUse() {
  ResetEnabling(*this);
  Window* front = FrontWindow();
  // A choice from the menu comes once the menu has closed: it goes to this window.
  barImpl_->readiedFor = front != nullptr ? front->Impl().Widget() : nullptr;
  if (front != nullptr) front->Event_EnableMenuItems();
  if (Application* app = Application::Registered()) app->Event_EnableMenuItems();
  for (int i = 0; i < Count(); ++i) FollowSubmenus(*Item(i));
}

Window* MenuBar::FrontWindow() const {
  for (const auto& view : barImpl_->views)
    if (view && view->activeAction() != nullptr)
      if (Window* open = ShowingBar(view, *this)) return open;
  if (Window* active = ShowingBar(QApplication::activeWindow(), *this)) return active;
  // No window of the bar is active (a box has just closed, or a floating window has
  // the focus): the document window active last, else any shown one.
  if (Window* last = ShowingBar(barImpl_->lastActive, *this); IsDocument(last)) return last;
  for (const auto& view : barImpl_->views)
    if (Window* shown = ShowingBar(view, *this); IsDocument(shown)) return shown;
  return nullptr;
}

bool MenuBar::Dispatch(MenuItem& item) {
  // The command's boundary: one refused for want of memory has been reported.
  return RefusingWantOfMemory([&item] { return Run(item); }, false);
}

bool MenuBar::Run(MenuItem& item) {
  if (item.Event_Action()) return true;
  MenuBar* bar = BarOf(item);
  Window* front = bar != nullptr ? ShowingBar(bar->barImpl_->readiedFor, *bar) : nullptr;
  if (front == nullptr && bar != nullptr) front = bar->FrontWindow();
  if (front != nullptr)
    if (const auto* handler = front->Impl().menuHandlers.Find(item.Name())) return (*handler)();
  if (Application* app = Application::Registered())
    if (const auto* handler = app->MenuHandlers().Find(item.Name())) return (*handler)();
  return false;
}

}  // namespace tessel
