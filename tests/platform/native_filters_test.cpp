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

TEST(NativeFilters, AreAskedOnceAboutEachEventEvenAsFiltersAreInstalledMeanwhile) {
  for (const int installed : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(installed) + " installed while the first event is asked about");
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    std::vector<std::unique_ptr<Nothing>> others;
    Counting counting;
    PlaceNativeFilter(NativeFilter::kKeyRoad, counting);
    counting.firstTime = [&] {
      for (int i = 0; i < installed; ++i) {
        others.push_back(std::make_unique<Nothing>());
        QCoreApplication::instance()->installNativeEventFilter(others.back().get());
      }
    };
    xcb_generic_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    // The same bytes at the same address: the next event, alike. Qt asks about each with
    // an answer of its own, made empty.
    for (int i = 0; i < 2; ++i) {
      qintptr result = 0;
      dispatcher->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }
    EXPECT_EQ(counting.asked, 2);
    for (const auto& other : others) QCoreApplication::instance()->removeNativeEventFilter(other.get());
  }
}

// Filters installed after the platform's and taken off again leave empty places in front
// of them, which Qt drops as it installs the next: one installed while the platform's are
// asked shifts the list back under Qt's walk, past the watch after them. Qt asks about
// each event with an answer of its own, made empty.
TEST(NativeFilters, AreAskedAboutTheNextEventAtTheSameAddressAsFiltersTakenOffLeaveTheirPlaces) {
  const struct { int takenOff, installed; } cases[] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.takenOff) + " taken off before, " + std::to_string(c.installed) +
                 " installed while the first event is asked about");
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    Counting counting;
    PlaceNativeFilter(NativeFilter::kKeyRoad, counting);
    std::vector<std::unique_ptr<Nothing>> others;
    for (int i = 0; i < c.takenOff; ++i) {
      others.push_back(std::make_unique<Nothing>());
      QCoreApplication::instance()->installNativeEventFilter(others.back().get());
    }
    for (const auto& other : others) QCoreApplication::instance()->removeNativeEventFilter(other.get());
    counting.firstTime = [&] {
      for (int i = 0; i < c.installed; ++i) {
        others.push_back(std::make_unique<Nothing>());
        QCoreApplication::instance()->installNativeEventFilter(others.back().get());
      }
    };
    xcb_generic_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    for (int i = 0; i < 2; ++i) {
      qintptr result = 0;
      dispatcher->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }
    EXPECT_EQ(counting.asked, 2);
    for (const auto& other : others) QCoreApplication::instance()->removeNativeEventFilter(other.get());
  }
}

}  // namespace
}  // namespace tessel
