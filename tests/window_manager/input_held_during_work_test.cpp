// While work yields, the program reads the X server's events in the order the server
// sent them: the user's input is held in that order, and nothing that is not input (a
// mark the program put in the order, a focus change) overtakes it. Once the work has
// ended, keys and clicks act in the order the server delivered them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "platform/internal/key_road.h"
#include "platform/internal/x_input_held.h"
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

// Yields as work does until the mark has come round, or for as long as a busy machine
// may need.
void WorkUntilTheMarkComesRound(std::uint64_t mark) {
  QElapsedTimer work;
  work.start();
  while (MarksHandled() < mark && work.elapsed() < testing::kSettleMs) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
}

TEST(InputHeldDuringWork, EveryKeyTheServerSentBeforeAMarkIsMetWhenTheMarkComesRound) {
  Window window;
  window.SetBounds(100, 100, 300, 200);
  std::vector<std::string> keys;
  window.KeyDown = [&](const std::string& key) { return keys.push_back(key), true; };
  ASSERT_TRUE(testing::ActivateAndWait(window));
  const testing::NoAutoRepeat noRepeats;

  bool working = true;
  std::vector<std::string> duringWork;
  window.KeyDown = [&](const std::string& key) { return (working ? duringWork : keys).push_back(key), true; };
  const std::uint64_t before = LastKeyMet();
  // The work: the keys are typed (xdotool returns once the server has taken them), then
  // a mark goes in the server's order after them.
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "--delay", "0", "a", "b", "c"}), 0);
  const std::uint64_t mark = MarkTheXStream();
  ASSERT_NE(mark, 0u);
  WorkUntilTheMarkComesRound(mark);
  EXPECT_GE(MarksHandled(), mark) << "the mark never came round";
  EXPECT_EQ(LastKeyMet() - before, 6u) << "the mark came round before keys the server sent before it";
  working = false;
  testing::WaitAsTheLoopDoes([&] { return keys.size() >= 3; });
  EXPECT_TRUE(duringWork.empty());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(InputHeldDuringWork, KeysAndClicksGivenDuringWorkActAfterItInTheOrderGiven) {
  Window window;
  window.SetBounds(100, 100, 300, 200);
  ASSERT_TRUE(testing::ActivateAndWait(window));
  const testing::NoAutoRepeat noRepeats;
  const testing::PointerPutBack pointerPutBack;
  const QString id = QString::number(testing::WidgetOf(window)->winId());
  ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--window", id, "150", "120"}), 0);

  // The program's own stage is over the X connection before the count begins, so that
  // the count sees the server's events ahead of it.
  YieldToEventLoop();
  const testing::PressesFromTheServer server(std::uint32_t(testing::WidgetOf(window)->winId()));

  bool working = true;
  std::vector<std::string> duringWork, afterWork;
  const auto reached = [&](const std::string& what) { (working ? duringWork : afterWork).push_back(what); };
  window.KeyDown = [&](const std::string& key) { return reached(key), true; };
  window.MouseDown = [&](int, int) { return reached("down"), true; };
  window.MouseUp = [&](int, int) { reached("up"); };
  testing::XdotoolDuringYieldingWork({"key", "a", "click", "1", "key", "b", "click", "1", "key", "c"});
  working = false;
  testing::WaitAsTheLoopDoes([&] { return afterWork.size() >= 7; });
  EXPECT_TRUE(duringWork.empty()) << "input acted in the middle of the work";

  // The program acts in the order the X server delivered. A window manager's grab on
  // each press (Openbox's, to give the window the keyboard) freezes the pointer while
  // it takes the press, and a key typed meanwhile reaches the window ahead of it, as it
  // would any program's; without one the server delivers in the order given.
  const std::vector<std::string> given{"a", "down", "up", "b", "down", "up", "c"};
  std::vector<std::string> expected = given;
  if (testing::OtherClient().WindowManaged()) {
    expected = server.Delivered();
    std::string delivered;
    for (const std::string& what : expected) delivered += what + " ";
    if (expected.size() < given.size())
      GTEST_SKIP() << "the window manager lost input on its way to the window: the server delivered " << delivered;
    std::vector<std::string> sorted = expected, sortedGiven = given;
    std::ranges::sort(sorted);
    std::ranges::sort(sortedGiven);
    EXPECT_EQ(sorted, sortedGiven) << "the server delivered " << delivered;
  }
  EXPECT_EQ(afterWork, expected);
}

// A window the canvas fills, with keys that do not repeat and the pointer put back after.
struct CanvasWindow {
  CanvasWindow() {
    window.SetBounds(100, 100, 300, 200);
    canvas.SetBounds(0, 0, 300, 200);
  }
  Window window;
  Canvas canvas{window};
  const testing::NoAutoRepeat noRepeats;
  const testing::PointerPutBack pointerPutBack;
};

// The work past the bound a key waits for at most, after a drag made during work.
enum class PastTheBound {
  // The work that yielded goes on.
  kTheWorkGoesOn,
  // The press, once it has gone on, begins work that holds the loop, then yields: what
  // went back through the X server with the press comes round during that work.
  kThePressBeginsWork,
};

// A drag made during work reaches the canvas once the work ends, however long the work
// goes on after it: the press, the last move and the release, as a program that blocks
// gets them, in the server's order with the keys around them.
TEST(InputHeldDuringWork, ADragDuringWorkActsOnceTheWorkEndsHoweverLongItGoesOn) {
  for (const PastTheBound past : {PastTheBound::kTheWorkGoesOn, PastTheBound::kThePressBeginsWork}) {
    SCOPED_TRACE(past == PastTheBound::kTheWorkGoesOn ? "the work goes on" : "the press begins work");
    CanvasWindow shown;
    Window& window = shown.window;
    Canvas& canvas = shown.canvas;
    ASSERT_TRUE(testing::ActivateAndWait(window));
    const QString id = QString::number(testing::WidgetOf(window)->winId());
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--window", id, "40", "50"}), 0);

    bool working = true;
    struct Reached {
      std::string what;
      int x = 0, y = 0;
    };
    std::vector<Reached> duringWork, afterWork;
    const auto reached = [&](std::string what, int x = 0, int y = 0) {
      (working ? duringWork : afterWork).push_back({std::move(what), x, y});
    };
    window.KeyDown = [&](const std::string& key) { return reached(key), true; };
    canvas.MouseDown = [&](int x, int y) {
      reached("down", x, y);
      if (past == PastTheBound::kThePressBeginsWork && !working) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kLongestKeyWaitMs + 500));
        QElapsedTimer work;
        work.start();
        while (work.elapsed() < 1000) {
          std::this_thread::sleep_for(5ms);
          YieldToEventLoop();
        }
      }
      return true;
    };
    canvas.MouseDrag = [&](int x, int y) { reached("drag", x, y); };
    canvas.MouseUp = [&](int x, int y) { reached("up", x, y); };
    // Six moves 50 ms apart, 30 pixels right and 10 down each.
    QStringList drag{"key", "a", "mousedown", "1"};
    for (int move = 1; move <= 6; ++move)
      drag << "sleep"
           << "0.05"
           << "mousemove"
           << "--window" << id << QString::number(40 + 30 * move) << QString::number(50 + 10 * move);
    drag << "mouseup"
         << "1"
         << "key"
         << "b";
    testing::XdotoolDuringYieldingWork(drag, past == PastTheBound::kTheWorkGoesOn ? kLongestKeyWaitMs + 1500 : 0);
    working = false;
    // Until both the release and the key after it have come, whichever comes first.
    const auto came = [&](const std::string& what) {
      return std::ranges::any_of(afterWork, [&](const Reached& r) { return r.what == what; });
    };
    testing::WaitAsTheLoopDoes([&] { return came("up") && came("b"); });

    EXPECT_TRUE(duringWork.empty()) << "input acted in the middle of the work";
    std::string order;
    for (const Reached& r : afterWork) order += r.what + " ";
    ASSERT_GE(afterWork.size(), 5u) << order;
    const Reached& down = afterWork[1];
    const Reached& lastDrag = afterWork[afterWork.size() - 3];
    const Reached& up = afterWork[afterWork.size() - 2];
    EXPECT_EQ(afterWork.front().what, "a") << order;
    EXPECT_EQ(down.what, "down") << order;
    for (std::size_t at = 2; at + 2 < afterWork.size(); ++at) EXPECT_EQ(afterWork[at].what, "drag") << order;
    EXPECT_EQ(up.what, "up") << order;
    EXPECT_EQ(afterWork.back().what, "b") << order;
    // The stroke's ends: where the press was, and where the last move and the release were.
    EXPECT_EQ(std::pair(lastDrag.x - down.x, lastDrag.y - down.y), std::pair(180, 60)) << order;
    EXPECT_EQ(std::pair(up.x, up.y), std::pair(lastDrag.x, lastDrag.y)) << order;
  }
}

// The loop turns as it does when idle, for a while.
void TurnTheLoopFor(int ms) {
  QElapsedTimer idle;
  idle.start();
  while (idle.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Much input during work: clicks, or a drag whose moves cross the window's edge.
struct MuchInput {
  const char* what;
  int count;
  bool crossings;
  // Each press, once the work has ended, begins work of its own that yields, during
  // which the copies of the clicks after it come round.
  bool pressesBeginWork = false;
};

// However much input comes during work, each piece acts once after it, in order, and the
// key typed after it after that: what goes back through the X server goes there once,
// and the road then rests. (More than the road lets be on its way at once goes in turns.)
TEST(InputHeldDuringWork, MuchInputDuringWorkActsOnceAfterItAndGoesBackOnce) {
  for (const MuchInput much :
       {MuchInput{"clicks", 300, false}, MuchInput{"clicks", 1000, false}, MuchInput{"clicks", 3000, false},
        MuchInput{"crossings", 300, true}, MuchInput{"crossings", 1000, true},
        MuchInput{"clicks each beginning work", 300, false, true}}) {
    SCOPED_TRACE(std::to_string(much.count) + " " + much.what);
    constexpr int kPlaces[][2] = {{40, 50}, {150, 100}, {250, 160}};
    // A window manager takes each press first (to give the window the keyboard), holding
    // the pointer until it lets the press go on: on a busy machine it loses some of a
    // quick run of clicks, and keys overtake the rest, before the program has them, as
    // they would any program's. So the clicks are counted without one.
    if (!much.crossings && testing::OtherClient().WindowManaged()) continue;
    CanvasWindow shown;
    Window& window = shown.window;
    Canvas& canvas = shown.canvas;
    ASSERT_TRUE(testing::ActivateAndWait(window));
    testing::KeyTypist input;
    ASSERT_TRUE(input.Ready()) << "the X server has no XTEST";
    const QPoint origin = testing::WidgetOf(window)->mapToGlobal(QPoint(0, 0));
    const auto moveTo = [&](int x, int y) { input.MoveTo(origin.x() + x, origin.y() + y); };
    moveTo(40, 50);
    input.Sync();
    TurnTheLoopFor(200);

    bool working = true;
    int duringWork = 0, downs = 0, ups = 0;
    std::string order;
    const auto reached = [&](const std::string& what) {
      if (working) ++duringWork;
      if (order.empty() || !order.ends_with(what + " ")) order += what + " ";
    };
    int lastX = 0, lastY = 0;
    // Each press where it was given, each followed by its release before the next.
    bool pressed = false;
    int outOfTurn = 0, misplaced = 0;
    window.KeyDown = [&](const std::string& key) { return reached(key), true; };
    canvas.MouseDown = [&](int x, int y) {
      outOfTurn += pressed ? 1 : 0;
      pressed = true;
      const int* place = kPlaces[downs % 3];
      misplaced += !much.crossings && std::pair(x, y) != std::pair(place[0], place[1]) ? 1 : 0;
      ++downs, lastX = x, lastY = y, reached("down");
      // Work long enough for the loop to turn in it, now and then.
      if (much.pressesBeginWork && !working && downs % 10 == 1) {
        std::this_thread::sleep_for(45ms);
        YieldToEventLoop();
      }
      return true;
    };
    canvas.MouseDrag = [&](int x, int y) { lastX = x, lastY = y, reached("drag"); };
    canvas.MouseUp = [&](int x, int y) {
      outOfTurn += pressed ? 0 : 1;
      pressed = false;
      ++ups, lastX = x, lastY = y, reached("up");
    };
    const std::uint64_t copiesBefore = XInputCopiesGivenBack();
    const XInputHeld heldBefore = XInputHeldAsItCame();

    // The work: the input comes as it begins, the key after it, and the work goes on.
    // Each piece reaches the server a moment after the one before, as a mouse gives it:
    // a window manager that takes each press first (to give the window the keyboard)
    // loses some of a burst faked with no time between, the program idle or not.
    const auto inTurns = [&](int) {
      input.Sync();
      std::this_thread::sleep_for(2ms);
    };
    if (much.crossings) {
      input.Button(1, true);
      // Out past the left edge and back in, the count of crossings in all.
      for (int crossing = 0; crossing < much.count; ++crossing) {
        moveTo(crossing % 2 == 0 ? -20 : 40, 50 + crossing % 7);
        inTurns(crossing);
      }
      moveTo(60, 70);
      input.Button(1, false);
    } else {
      for (int click = 0; click < much.count; ++click) {
        moveTo(kPlaces[click % 3][0], kPlaces[click % 3][1]);
        input.Button(1, true);
        input.Button(1, false);
        inTurns(click);
      }
    }
    // The key once the program has met the input (a burst of faked pointer input can
    // reach it after a key faked later), and the work goes on a while after.
    input.Sync();
    const auto yieldFor = [](const std::function<bool()>& goesOn) {
      QElapsedTimer work;
      work.start();
      while (goesOn() && work.elapsed() < testing::kSettleMs) {
        std::this_thread::sleep_for(5ms);
        YieldToEventLoop();
      }
    };
    const std::uint64_t atLeast = much.crossings ? much.count : 2 * much.count;
    yieldFor([&] { return XInputHeldAsItCame().all - heldBefore.all < atLeast; });
    // a, pressed and let go of a moment apart, as typed.
    input.Press(38);
    input.Sync();
    std::this_thread::sleep_for(20ms);
    input.Release(38);
    input.Sync();
    QElapsedTimer more;
    more.start();
    yieldFor([&] { return more.elapsed() < 1000; });
    working = false;
    const int faked = much.crossings ? 1 : much.count;
    const auto presses = int(XInputHeldAsItCame().presses - heldBefore.presses);
    EXPECT_EQ(presses, faked) << "presses the program had";
    testing::WaitAsTheLoopDoes([&] { return ups >= presses && order.ends_with("a "); });

    EXPECT_EQ(duringWork, 0) << "input acted in the middle of the work";
    EXPECT_EQ(downs, presses);
    EXPECT_EQ(ups, presses);
    EXPECT_EQ(outOfTurn, 0) << "presses and releases out of their order";
    EXPECT_EQ(misplaced, 0) << "clicks acted out of their order";
    const std::size_t key = order.find("a ");
    EXPECT_EQ(key, order.size() - 2) << "the key acted after "
                                     << std::count(order.begin(),
                                                   order.begin() + std::ptrdiff_t(std::min(key, order.size())), 'u')
                                     << " releases of " << ups;
    if (much.crossings) {
      EXPECT_EQ(order, "down drag up a ");
      EXPECT_EQ(std::pair(lastX, lastY), std::pair(60, 70));
    }
    // Each piece held went back once (a copy that comes round during work a press began
    // is held for that work, and goes back once it has ended); and once it has all
    // acted, nothing more goes back.
    const std::uint64_t copies = XInputCopiesGivenBack() - copiesBefore;
    if (!much.pressesBeginWork) {
      EXPECT_EQ(copies, XInputHeldAsItCame().all - heldBefore.all) << "a copy went back more than once";
    }
    TurnTheLoopFor(500);
    EXPECT_EQ(XInputCopiesGivenBack() - copiesBefore, copies) << "copies went on going back";
  }
}

// Another program sends the window a click alike to one going back through the X server
// after work, before the program has read the copy: it is a click of its own, in its
// place after the keys held before it, never taken for the copy.
TEST(InputHeldDuringWork, AClickAnotherProgramSendsAlikeToOneGoingBackIsAClickOfItsOwn) {
  Window window;
  window.SetBounds(100, 100, 300, 200);
  ASSERT_TRUE(testing::ActivateAndWait(window));
  const testing::NoAutoRepeat noRepeats;
  testing::OtherClient sender;
  testing::KeyTypist typist;
  ASSERT_TRUE(sender.Connected());
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  std::string reached;
  window.KeyDown = [&](const std::string& key) { return reached += key + " ", true; };
  window.MouseDown = [&](int, int) { return reached += "down ", true; };
  window.MouseUp = [&](int, int) { reached += "up "; };
  const auto id = std::uint32_t(testing::WidgetOf(window)->winId());
  constexpr std::uint8_t kA = 38, kC = 54, kPeriod = 60;
  const auto clickAndKey = [&](std::uint8_t key) {
    sender.SendButton(id, 50, 60, true);
    sender.SendButton(id, 50, 60, false);
    sender.SendKey(id, key, true);
    sender.SendKey(id, key, false);
    sender.Sync();
  };
  // The first click and key come while the work yields; the second click, alike to the
  // first to the byte, and key as it ends, without a yield: the program reads them
  // only once the first ones have gone back.
  clickAndKey(kA);
  QElapsedTimer work;
  work.start();
  while (work.elapsed() < 500) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  clickAndKey(kC);
  typist.Chord({kPeriod});
  testing::WaitAsTheLoopDoes([&] { return reached.ends_with(". "); });
  EXPECT_EQ(reached, "down up a down up c . ");
}

}  // namespace
}  // namespace tessel
