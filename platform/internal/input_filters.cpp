#include "platform/internal/input_filters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

#include "platform/internal/immortal.h"
#include "platform/internal/outside_events.h"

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
      // Qt asks the filter installed last first: the watch right after this.
      dispatcher->installNativeEventFilter(&passedOn_);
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

  // The filters here are asked once about each event the connection hands on. Qt walks
  // its native filters by index, and installing one (by a loop or a handler a filter
  // here runs) first drops the places filters taken off left, then puts the new one in
  // front: the list shifts under Qt's walk. Shifted on, this is asked about the same
  // event again, before the watch right after it has seen the event; shifted back, the
  // walk passes the watch by, and the next event may come at the same address. So the
  // event let on is marked in the answer Qt keeps for it, which Qt makes anew, empty,
  // for each event: asked again with the mark there, it is the same event. The watch
  // tells a new one from it for a caller that asks with one answer throughout.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
    if (message == letOn_ && (result == nullptr || *result == Mark())) return false;
    letOn_ = nullptr;
    // A filter short of memory is refused, and the event goes on to Qt as though no
    // filter here had taken it: input reaches the program, at worst out of its order
    // with what a filter holds, rather than being lost. Told as the loop next turns:
    // Qt is reading the connection, and a box shown now would run its loop inside
    // that reading, and this event would reach Qt only after the box.
    const bool taken =
        RefusingWantOfMemory([&] { return TakenHere(type, message, result); }, false, ReportWantOfMemoryAtTheNextTurn);
    // A filter that takes the event ends Qt's asking.
    if (taken) return true;
    letOn_ = message;
    // Nothing reads the answer about an event no filter took.
    if (result != nullptr) *result = Mark();
    return false;
  }

 private:
  // Sees each event the filters here let on: Qt has gone past them.
  class PassedOn : public QAbstractNativeEventFilter {
   public:
    explicit PassedOn(const void*& letOn) : letOn_(letOn) {}
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override {
      letOn_ = nullptr;
      return false;
    }

   private:
    const void*& letOn_;
  };

  qintptr Mark() const { return reinterpret_cast<qintptr>(this); }

  bool TakenHere(const QByteArray& type, void* message, qintptr* result) {
    for (auto& place : native)
      for (std::size_t i = 0; i < place.size(); ++i)
        if (place[i]->nativeEventFilter(type, message, result)) return true;
    return false;
  }

  QPointer<QCoreApplication> watched_;
  QPointer<QAbstractEventDispatcher> dispatched_;
  // The event let on to the filters after these, until Qt has asked the watch about it.
  const void* letOn_ = nullptr;
  PassedOn passedOn_{letOn_};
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
