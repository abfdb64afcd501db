// Clicks given quicker than the program keeps up with. The X server may lose or move a
// faked click on its way (a window manager's synchronous grab on the press freezes the
// pointer, and the moves and presses that come meanwhile are let go together), so what
// the canvas gets is held against what the server delivered to the window: each press
// the program receives acts once, with its release, in the order and at the place it
// came, whether Qt reads it as a press or as the second press of a double-click, with
// the program idle or at work that yields.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>

#include "platform/internal/x_stream_watch.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/other_client.h"
#include "window_manager/presses_from_the_server.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

// Where the clicks go: each somewhere else, or all at one place, where Qt reads every
// second press as a double-click.
enum class Where { kEachElsewhere, kOnePlace };

// What the program does meanwhile: waits for input, or works and yields now and then.
enum class When { kIdle, kDuringWork };

struct Clicks {
  const char* name;
  Where where;
  When when;
};

// The i-th click's place in the window: a grid 15 pixels apart, or its middle.
QPoint PlaceOf(Where where, int click) {
  if (where == Where::kOnePlace) return {150, 100};
  return {20 + (click % 18) * 15, 20 + (click / 18 % 11) * 15};
}

// Counts the double-clicks Qt delivers to the program's widgets.
class DoubleClicks : public QObject {
 public:
  DoubleClicks() { QCoreApplication::instance()->installEventFilter(this); }
  ~DoubleClicks() override { QCoreApplication::instance()->removeEventFilter(this); }
  DoubleClicks(const DoubleClicks&) = delete;
  DoubleClicks& operator=(const DoubleClicks&) = delete;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick && receiver->isWidgetType()) ++count;
    return false;
  }

  int count = 0;
};

TEST(ClicksKeptUpWith, EachPressTheServerDeliversActsOnceWithItsReleaseInOrder) {
  constexpr int kClicks = 200;
  for (const Clicks clicks : {Clicks{"each elsewhere, idle", Where::kEachElsewhere, When::kIdle},
                              Clicks{"at one place, idle", Where::kOnePlace, When::kIdle},
                              Clicks{"each elsewhere, during work", Where::kEachElsewhere, When::kDuringWork},
                              Clicks{"at one place, during work", Where::kOnePlace, When::kDuringWork}}) {
    SCOPED_TRACE(clicks.name);
    Window window;
    window.SetBounds(100, 100, 300, 200);
    Canvas canvas(window);
    canvas.SetBounds(0, 0, 300, 200);
    const testing::PointerPutBack pointerPutBack;
    ASSERT_TRUE(testing::ActivateAndWait(window));
    testing::KeyTypist input;
    ASSERT_TRUE(input.Ready()) << "the X server has no XTEST";
    const QPoint origin = testing::WidgetOf(window)->mapToGlobal(QPoint(0, 0));
    const auto moveTo = [&](QPoint place) { input.MoveTo(origin.x() + place.x(), origin.y() + place.y()); };
    moveTo(PlaceOf(clicks.where, 0));
    input.Sync();
    // The program's own stage is over the X connection before the count begins, so
    // that the count sees the server's events ahead of it.
    YieldToEventLoop();
    testing::Wait(200);

    const testing::PressesFromTheServer server(std::uint32_t(testing::WidgetOf(window)->winId()));
    const DoubleClicks doubleClicks;
    bool working = clicks.when == When::kDuringWork;
    int duringWork = 0, ups = 0, outOfTurn = 0;
    bool pressed = false;
    std::vector<std::pair<int, int>> downs;
    canvas.MouseDown = [&](int x, int y) {
      outOfTurn += pressed ? 1 : 0;
      pressed = true;
      duringWork += working ? 1 : 0;
      downs.emplace_back(x, y);
      return true;
    };
    canvas.MouseUp = [&](int, int) {
      outOfTurn += pressed ? 0 : 1;
      pressed = false;
      duringWork += working ? 1 : 0;
      ++ups;
    };

    // A mouse's pace, a couple of milliseconds apart, from a thread of its own while
    // the program's loop goes on as it would.
    std::atomic<bool> sent = false;
    std::thread hand([&] {
      for (int click = 0; click < kClicks; ++click) {
        moveTo(PlaceOf(clicks.where, click));
        input.Button(1, true);
        input.Button(1, false);
        input.Sync();
        std::this_thread::sleep_for(2ms);
      }
      sent = true;
    });
    QElapsedTimer work;
    work.start();
    while (!sent) {
      if (clicks.when == When::kIdle) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      } else {
        std::this_thread::sleep_for(5ms);
        YieldToEventLoop();
      }
    }
    hand.join();
    // All the server sent before the mark has been read once the mark comes round; the
    // work yields until then, and ends.
    const std::uint64_t mark = MarkTheXStream();
    while (working && MarksHandled() < mark && work.elapsed() < testing::kSettleMs) {
      std::this_thread::sleep_for(5ms);
      YieldToEventLoop();
    }
    working = false;
    testing::WaitAsTheLoopDoes(
        [&] { return MarksHandled() >= mark && downs.size() >= server.Presses().size() && ups >= server.Releases(); });
    // Anything that would act twice has by then.
    testing::Wait(300);

    if (!testing::OtherClient().WindowManaged()) {
      EXPECT_EQ(int(server.Presses().size()), kClicks) << "presses the server delivered";
    }
    if (clicks.where == Where::kOnePlace) {
      EXPECT_GT(doubleClicks.count, 0) << "Qt read no press as a double-click";
    }
    EXPECT_EQ(duringWork, 0) << "clicks acted in the middle of the work";
    EXPECT_EQ(downs.size(), server.Presses().size()) << "presses the canvas got";
    EXPECT_EQ(ups, server.Releases()) << "releases the canvas got";
    EXPECT_EQ(outOfTurn, 0) << "presses and releases out of their order";
    EXPECT_EQ(downs, server.Presses()) << "presses acted out of their order or place";
  }
}

}  // namespace
}  // namespace tessel
