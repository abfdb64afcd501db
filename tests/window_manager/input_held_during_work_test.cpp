// While work yields, the program reads the X server's events in the order the server
// sent them: the user's input is held in that order, and nothing that is not input (a
// mark the program put in the order, a focus change) overtakes it. Once the work has
// ended, keys and clicks act in the order given.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "platform/internal/key_road.h"
#include "platform/internal/x_stream_watch.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/other_client.h"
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
  EXPECT_EQ(afterWork, (std::vector<std::string>{"a", "down", "up", "b", "down", "up", "c"}));
}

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
    Window window;
    window.SetBounds(100, 100, 300, 200);
    Canvas canvas(window);
    canvas.SetBounds(0, 0, 300, 200);
    ASSERT_TRUE(testing::ActivateAndWait(window));
    const testing::NoAutoRepeat noRepeats;
    const testing::PointerPutBack pointerPutBack;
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
