// The platform's filters over the X connection are asked once about each event the
// connection hands on, however Qt's list of native filters changes meanwhile (Qt asks
// its filters by their place in the list, and puts one installed meanwhile in front);
// and two events alike, even at one address, are two, whatever filters of others
// come and go before them.

#include "platform/internal/input_filters.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace tessel {
namespace {

class Nothing : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray&, void*, qintptr*) override { return false; }
};

// Counts the times it is asked; the first time, runs what it was given.
class Counting : public PlacedNativeFilter {
 public:
  int asked = 0;
  std::function<void()> firstTime;

  bool nativeEventFilter(const QByteArray&, void*, qintptr*) override {
    ++asked;
    if (firstTime) std::exchange(firstTime, {})();
    return false;
  }
};

// Two events alike at one address, the same bytes, are asked about: how often the
// platform's filters are asked. Before them `takenOff` filters of others are installed
// and taken off again; `installed` more are installed while the first is asked about.
// Qt asks about each event with an answer of its own, made empty.
int AskedAboutTwoEventsAlike(int takenOff, int installed) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (dispatcher == nullptr) return 0;
  Counting counting;
  PlaceNativeFilter(NativeFilter::kKeyRoad, counting);
  std::vector<std::unique_ptr<Nothing>> others;
  const auto install = [&](int count) {
    for (int i = 0; i < count; ++i) {
      others.push_back(std::make_unique<Nothing>());
      QCoreApplication::instance()->installNativeEventFilter(others.back().get());
    }
  };
  const auto takeOff = [&] {
    for (const auto& other : others) QCoreApplication::instance()->removeNativeEventFilter(other.get());
  };
  install(takenOff);
  takeOff();
  counting.firstTime = [&] { install(installed); };
  xcb_generic_event_t event{};
  event.response_type = XCB_KEY_PRESS;
  for (int i = 0; i < 2; ++i) {
    qintptr result = 0;
    dispatcher->filterNativeEvent("xcb_generic_event_t", &event, &result);
  }
  takeOff();
  return counting.asked;
}

TEST(NativeFilters, AreAskedOnceAboutEachEventEvenAsFiltersAreInstalledMeanwhile) {
  for (const int installed : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(installed) + " installed while the first event is asked about");
    EXPECT_EQ(AskedAboutTwoEventsAlike(0, installed), 2);
  }
}

// Filters installed after the platform's and taken off again leave empty places in front
// of them, which Qt drops as it installs the next: one installed while the platform's are
// asked shifts the list back under Qt's walk, past the watch after them.
TEST(NativeFilters, AreAskedAboutTheNextEventAtTheSameAddressAsFiltersTakenOffLeaveTheirPlaces) {
  const struct { int takenOff, installed; } cases[] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.takenOff) + " taken off before, " + std::to_string(c.installed) +
                 " installed while the first event is asked about");
    EXPECT_EQ(AskedAboutTwoEventsAlike(c.takenOff, c.installed), 2);
  }
}

}  // namespace
}  // namespace tessel
