// While work yields, the program reads the X server's events in the order the server
// sent them: the user's input is held in that order, and nothing that is not input (a
// mark the program put in the order, a focus change) overtakes it. Once the work has
// ended, keys and clicks act in the order given.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "platform/internal/key_road.h"
#include "platform/internal/x_stream_watch.h"
#include "platform/runtime/yield.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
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

}  // namespace
}  // namespace tessel
