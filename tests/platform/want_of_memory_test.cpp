// The ways the run loop enters the program outside an event, each short of memory
// once: the failed allocation is refused and told once, it never leaves the loop, and
// the work it found pending is done later.
#include "platform/runtime/want_of_memory.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/internal/held_input.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_road.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/outside_events.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/application.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "run_loop.h"

namespace tessel {
namespace {

// Throws std::bad_alloc the first time it is asked to, once armed.
struct ShortOnce {
  bool armed = false;
  void Allocate() {
    if (std::exchange(armed, false)) throw std::bad_alloc();
  }
};

// A filter over the X connection that runs short of memory once; counts what it is
// asked.
class FilterShortOnce : public PlacedNativeFilter {
 public:
  explicit FilterShortOnce(ShortOnce& shortOnce) : shortOnce_(shortOnce) {}
  int asked = 0;
  bool nativeEventFilter(const QByteArray&, void*, qintptr*) override {
    shortOnce_.Allocate();
    ++asked;
    return false;
  }

 private:
  ShortOnce& shortOnce_;
};

// A shown window with a canvas, and the application object registered to count the
// reports of want of memory.
class WantOfMemoryOutsideEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Register();
    app.WantOfMemory = [this] { ++reports; };
    window->SetBounds(50, 50, 200, 100);
    canvas->SetBounds(10, 10, 80, 60);
    canvas->Paint = [this](Graphics&) {
      shortOnce.Allocate();
      ++paints;
    };
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Impl().Widget()->windowHandle()));
    testing::RunLoopFor(30);
  }

  // Does what the loop would, and names an exception that came back through it
  // instead of stopping at the program's boundary; empty when none did.
  static std::string Escaped(const std::function<void()>& turn) {
    try {
      turn();
    } catch (const std::bad_alloc&) {
      return "std::bad_alloc";
    }
    return {};
  }

  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  Application app{1, argv_};
  int reports = 0;
  ShortOnce shortOnce;
  int paints = 0;
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>(*window);
};

// A way in: what makes the loop reach the program there short of memory once, what
// then turns the loop, whether the work found pending was done afterwards, and,
// where the failure is not the test's own ShortOnce, whether it came where asked.
struct WayIn {
  std::string name;
  std::function<void()> shortThere;
  std::function<void()> turn;
  std::function<bool()> pendingDone;
  std::function<bool()> injected;
};

TEST_F(WantOfMemoryOutsideEvents, EachWayInRefusesAndTellsAFailedAllocationAndDoesThePendingWorkLater) {
  const auto turnTheLoop = [] { testing::RunLoopFor(30); };

  // A canvas's Paint raised as the screens catch up: the one refused is made later, and
  // the canvas's next Invalidate paints.
  const auto invalidatedCanvas = [this] {
    paints = 0;
    canvas->Invalidate();
  };
  const auto paintMadeAndNextInvalidatePaints = [this] {
    const bool made = paints == 1;
    canvas->Invalidate();
    testing::RunLoopFor(30);
    return made && paints == 2;
  };

  // Input held back, raised as the loop waits: the one short of memory is refused, what
  // came after it is raised.
  const int tag = 0;
  int heldRaised = 0;
  const auto holdTwo = [&] {
    EachTimeTheLoopWaits(LoopWaitStep::kRaiseHeldBack, RaiseHeldBack);
    HoldBack(&tag, 1, [this] { shortOnce.Allocate(); });
    HoldBack(&tag, 2, [&] { ++heldRaised; });
  };

  // The X connection hands an event on: a filter short of memory lets it go on to Qt,
  // and is asked about the next.
  FilterShortOnce filter(shortOnce);
  bool letOn = false;
  const auto handOnAnEvent = [&] {
    xcb_generic_event_t event{};
    event.response_type = XCB_KEY_PRESS;
    qintptr result = 0;
    letOn = !QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    testing::RunLoopFor(30);
  };
  const auto nextEventAsked = [&] {
    const int before = filter.asked;
    handOnAnEvent();
    return letOn && filter.asked == before + 1;
  };

  // The platform's own slots on the dispatcher's signals and on Qt's, each refused the
  // first time it is raised: every one of them is connected under the rule, and each
  // is raised again later.
  std::optional<ConnectedSlotsShortOnce> slotsShort;
  const auto slotsOn = [&](QMetaMethod signal) { return [&, signal] { slotsShort.emplace(signal); }; };
  const auto eachSlotRefused = [&](int connected) {
    return [&, connected] { return slotsShort && slotsShort->Refused() == connected; };
  };
  const auto eachRaisedAgain = [&](const std::function<void()>& again) {
    return [&, again] {
      again();
      return slotsShort->RaisedAgain() == slotsShort->Refused();
    };
  };
  // The keyboard moved to a window, waited for as the loop turns on.
  const auto focusTo = [](QWidget& to) {
    to.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == to.windowHandle(); }, 5000))
        << "the keyboard never came";
    testing::RunLoopFor(30);
  };
  std::unique_ptr<QWidget> other;
  const auto focusElsewhere = [&] {
    other = std::make_unique<QWidget>();
    other->setGeometry(300, 50, 60, 40);
    other->show();
    focusTo(*other);
  };
  const auto focusBack = [&] { focusTo(*window->Impl().Widget()); };

  const WayIn ways[] = {
      {"the screens catching up as the loop waits", invalidatedCanvas, turnTheLoop, paintMadeAndNextInvalidatePaints,
       nullptr},
      {"input held back, raised as the loop waits", holdTwo, turnTheLoop, [&] { return heldRaised == 1; }, nullptr},
      {"the filters over the X connection", [&] { PlaceNativeFilter(NativeFilter::kInputHeld, filter); }, handOnAnEvent,
       nextEventAsked, nullptr},
      // The key road settles a key as the dispatcher wakes.
      {"the dispatcher waking", slotsOn(QMetaMethod::fromSignal(&QAbstractEventDispatcher::awake)), turnTheLoop,
       eachRaisedAgain(turnTheLoop), eachSlotRefused(1)},
      // The key road and the keyboard handoff each follow the keyboard.
      {"the window system moving the keyboard to another window",
       slotsOn(QMetaMethod::fromSignal(&QGuiApplication::focusWindowChanged)), focusElsewhere,
       eachRaisedAgain(focusBack), eachSlotRefused(2)},
  };
  for (const WayIn& way : ways) {
    SCOPED_TRACE(way.name);
    reports = 0;
    way.shortThere();
    shortOnce.armed = !way.injected;
    EXPECT_EQ(Escaped(way.turn), "");
    EXPECT_TRUE(way.injected ? way.injected() : !shortOnce.armed) << "the failure was never injected";
    testing::RunLoopFor(30);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(way.pendingDone());
    EXPECT_EQ(reports, 1);
    slotsShort.reset();
  }
  DropHeldBack(&tag);
}

}  // namespace
}  // namespace tessel
