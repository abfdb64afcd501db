#include "platform/internal/loop_waits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QPointer>

namespace tessel {

void EachTimeTheLoopWaits(void (*action)()) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return;
  // A new application has a new dispatcher, hooked anew.
  static std::vector<std::pair<void (*)(), QPointer<QAbstractEventDispatcher>>> hooked;
  std::erase_if(hooked, [](const auto& hook) { return hook.second.isNull(); });
  if (std::ranges::any_of(hooked, [&](const auto& hook) { return hook.first == action && hook.second == dispatcher; }))
    return;
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, action);
  hooked.emplace_back(action, dispatcher);
}

}  // namespace tessel
