#include "platform/internal/input_filters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include "platform/internal/immortal.h"

namespace tessel {
namespace {

// One filter over the application and one over the X connection, each asking the
// filters placed in the order of their places. Qt asks the filters installed last
// first; with one of each, the order is this table's, whenever each was placed.
class Filters : public QObject, public QAbstractNativeEventFilter {
 public:
  std::array<std::vector<QPointer<QObject>>, std::size_t(AppFilter::kCount)> app;
  std::array<std::vector<PlacedNativeFilter*>, std::size_t(NativeFilter::kCount)> native;

  // Installed on the application object and its event dispatcher, once each.
  void Install() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    if (watched_ != application) {
      application->installEventFilter(this);
      watched_ = application;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr && dispatched_ != dispatcher) {
      dispatcher->installNativeEventFilter(this);
      dispatched_ = dispatcher;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    for (auto& place : app) {
      // By index: a filter may place or take off others as it goes.
      for (std::size_t i = 0; i < place.size(); ++i)
        if (QObject* filter = place[i]; filter != nullptr && filter->eventFilter(watched, event)) return true;
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    for (auto& place : native)
      for (std::size_t i = 0; i < place.size(); ++i)
        if (place[i]->nativeEventFilter(type, message, result)) return true;
    return false;
  }

 private:
  QPointer<QCoreApplication> watched_;
  QPointer<QAbstractEventDispatcher> dispatched_;
};

Filters& TheFilters() {
  static Immortal<Filters> filters;
  return *filters;
}

void InstallFilters() { TheFilters().Install(); }

}  // namespace

// Every application object gets them as it is made.
Q_COREAPP_STARTUP_FUNCTION(InstallFilters)

void PlaceAppFilter(AppFilter place, QObject& filter) {
  Filters& filters = TheFilters();
  auto& slot = filters.app[std::size_t(place)];
  std::erase_if(slot, [](const QPointer<QObject>& f) { return f.isNull(); });
  if (std::ranges::none_of(slot, [&](const QPointer<QObject>& f) { return f == &filter; })) slot.emplace_back(&filter);
  filters.Install();
}

void UnplaceAppFilter(QObject& filter) {
  for (auto& slot : TheFilters().app)
    std::erase_if(slot, [&](const QPointer<QObject>& f) { return f.isNull() || f == &filter; });
}

PlacedNativeFilter::~PlacedNativeFilter() {
  for (auto& slot : TheFilters().native) std::erase(slot, this);
}

void PlaceNativeFilter(NativeFilter place, PlacedNativeFilter& filter) {
  Filters& filters = TheFilters();
  auto& slot = filters.native[std::size_t(place)];
  if (std::ranges::find(slot, &filter) == slot.end()) slot.push_back(&filter);
  filters.Install();
}

}  // namespace tessel
