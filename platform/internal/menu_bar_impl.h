#pragma once
// Inside platform/ only: the Qt side of a menu bar.

#include <memory>
#include <vector>

#include <QKeySequence>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include "platform/internal/qt_owned.h"

namespace tessel {

class MenuBar;

// Readies the bar before Qt carries out a key press that is one of its shortcuts.
class ShortcutWatcher : public QObject {
 public:
  explicit ShortcutWatcher(MenuBar* bar) : bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MenuBar* bar_;
};

class MenuBarImpl {
 public:
  // A Qt menu bar showing this bar's titles, for one window; the window owns it.
  void AddView(QMenuBar* view);

  MenuBar* owner = nullptr;
  std::vector<QPointer<QMenuBar>> views;
  // The window showing this bar that was the active one last.
  QPointer<QWidget> lastActive;
  // The window the last readying served, whose handlers a choice then reaches.
  QPointer<QWidget> readiedFor;
  QtOwned<ShortcutWatcher> watcher;
};

// Carries out the bar's item whose shortcut is keys, as Qt does for a key typed in a
// window showing the bar (readied by then): true when an enabled item has it.
bool RunShortcut(MenuBar& bar, const QKeySequence& keys);

}  // namespace tessel
