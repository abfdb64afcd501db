#include "platform/menus/menu_bar.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/internal/menu_bar_impl.h"
#include "platform/internal/menu_item_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/runtime/application.h"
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

bool HasShortcut(const MenuItem& item, const QKeySequence& keys) {
  for (int i = 0; i < item.Count(); ++i) {
    const MenuItem& child = *item.Item(i);
    if (child.Impl().action->shortcuts().contains(keys) || HasShortcut(child, keys)) return true;
  }
  return false;
}

MenuBar* BarOf(MenuItem& item) {
  MenuItem* root = &item;
  while (auto up = root->Parent()) root = up.get();
  return dynamic_cast<MenuBar*>(root);
}

}  // namespace

bool ShortcutWatcher::eventFilter(QObject* watched, QEvent* event) {
  // A key press first comes as ShortcutOverride to the window and then to the
  // focus widget; answering the widget's alone readies the bar once per press.
  if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() && bar_->FrontWindow() != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (HasShortcut(*bar_, QKeySequence(key->keyCombination()))) bar_->PrepareForUse();
  }
  return false;
}

void MenuBarImpl::AddView(QMenuBar* view) {
  std::erase_if(views, [](const QPointer<QMenuBar>& v) { return v.isNull(); });
  views.emplace_back(view);
  for (int i = 0; i < owner->Count(); ++i) view->addAction(owner->Item(i)->Impl().action.get());
  if (!watcher) {
    watcher = QtOwned<ShortcutWatcher>::Make(owner);
    QApplication::instance()->installEventFilter(watcher.get());
  }
}

MenuBar::MenuBar() : barImpl_(std::make_unique<MenuBarImpl>()) { barImpl_->owner = this; }

MenuBar::~MenuBar() {
  // A bar kept to the end of the run may outlive the Qt application.
  if (barImpl_->watcher && QApplication::instance() != nullptr)
    QApplication::instance()->removeEventFilter(barImpl_->watcher.get());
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
  if (Window* front = FrontWindow()) front->Event_EnableMenuItems();
  if (Application* app = Application::Registered()) app->Event_EnableMenuItems();
}

Window* MenuBar::FrontWindow() const {
  auto* widget = dynamic_cast<WindowWidget*>(QApplication::activeWindow());
  Window* window = widget ? widget->Owner() : nullptr;
  return window && window->MenuBar().get() == this ? window : nullptr;
}

bool MenuBar::Dispatch(MenuItem& item) {
  if (item.Event_Action()) return true;
  MenuBar* bar = BarOf(item);
  if (Window* front = bar ? bar->FrontWindow() : nullptr)
    if (const auto* handler = front->Impl().menuHandlers.Find(item.Name())) return (*handler)();
  if (Application* app = Application::Registered())
    if (const auto* handler = app->MenuHandlers().Find(item.Name())) return (*handler)();
  return false;
}

}  // namespace tessel
