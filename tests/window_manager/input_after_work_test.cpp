// Keys typed while the program's work yields to the run loop act once the work has
// ended, in the order they were typed, with nothing typed or moved after them; and
// none acts in the middle of the work. Qt's X connection sets user input aside
// while a yield turns the loop, so these keys come through the X server, typed by
// xdotool, and the run loop then waits as the program's own does.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/pictures/graphics.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

struct TypedDuringWork {
  std::vector<std::string> duringWork;
  std::vector<std::string> afterWork;
};

// Work of about a second and a half that yields as long work does, while xdotool
// types "a" then "b" into the active window; then the run loop waits, as the
// program's does, for a second or until "b" has come. With paintAfterWork, the
// work ends by asking its canvas to paint, and the Paint handler, raised as the
// loop is about to wait, draws with yields of its own.
TypedDuringWork TypeDuringWork(bool paintAfterWork) {
  Window window;
  window.SetBounds(100, 100, 400, 300);
  Canvas canvas(window);
  canvas.SetBounds(0, 0, 100, 100);
  TypedDuringWork typed;
  bool working = true;
  window.KeyDown = [&](const std::string& key) {
    (working ? typed.duringWork : typed.afterWork).push_back(key);
    return true;
  };
  canvas.Paint = [&](Graphics&) {
    if (working || !paintAfterWork) return;
    std::this_thread::sleep_for(50ms);
    YieldToEventLoop();
  };
  EXPECT_TRUE(testing::ActivateAndWait(window));

  QProcess typist;
  typist.start("xdotool", {"key", "--delay", "100", "a", "b"});
  QElapsedTimer work;
  work.start();
  while (work.elapsed() < 1500) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  EXPECT_EQ(typist.state(), QProcess::NotRunning) << "xdotool was still typing when the work ended";
  working = false;
  if (paintAfterWork) canvas.Invalidate();

  // Waits as a run loop does (an earlier test may have asked the application to quit,
  // which a nested loop would obey at once).
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(1000);
  while (deadline.isActive() && typed.afterWork.size() < 2)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return typed;
}

TEST(InputAfterWork, KeysTypedDuringWorkActOnceItEnds) {
  const TypedDuringWork typed = TypeDuringWork(false);
  EXPECT_TRUE(typed.duringWork.empty()) << "a key acted in the middle of the work";
  EXPECT_EQ(typed.afterWork, (std::vector<std::string>{"a", "b"}));
}

// What the loop raises on its way back to waiting may yield once more.
TEST(InputAfterWork, KeysTypedDuringWorkActOnceItEndsWhenAPaintRaisedAfterItYields) {
  const TypedDuringWork typed = TypeDuringWork(true);
  EXPECT_TRUE(typed.duringWork.empty()) << "a key acted in the middle of the work";
  EXPECT_EQ(typed.afterWork, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace tessel
