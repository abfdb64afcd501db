// Keys typed while the program's work yields to the run loop act once the work has
// ended, in the order they were typed, with nothing typed or moved after them; and
// none acts in the middle of the work. Qt's X connection sets user input aside
// while a yield turns the loop, so these keys come through the X server, typed by
// xdotool, and the run loop then waits as the program's own does.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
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
// types the keys into the active window.
void TypeDuringYieldingWork(const QStringList& keys) {
  QProcess typist;
  typist.start("xdotool", QStringList{"key", "--delay", "100"} + keys);
  QElapsedTimer work;
  work.start();
  while (work.elapsed() < 1500) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  EXPECT_EQ(typist.state(), QProcess::NotRunning) << "xdotool was still typing when the work ended";
}

// Waits as a run loop does, for a second or until `done` (an earlier test may have
// asked the application to quit, which a nested loop would obey at once).
void WaitAsTheLoopDoes(const std::function<bool()>& done) {
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(1000);
  while (deadline.isActive() && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// "a" then "b" typed during work; then the run loop waits until "b" has come. With
// paintAfterWork, the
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

  TypeDuringYieldingWork({"a", "b"});
  working = false;
  if (paintAfterWork) canvas.Invalidate();
  WaitAsTheLoopDoes([&] { return typed.afterWork.size() >= 2; });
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

// Work that yields while the user types, then shows a box of its own: what was typed
// before the box showed is the work's, so it answers nothing in the box, and acts on
// the window, in the order typed, once the box is closed and the work has ended. A
// menu item's shortcut among it runs its item. The box takes what is typed into it.
TEST(InputAfterWork, KeysTypedBeforeTheWorksBoxActAfterTheBoxAndTheWork) {
  auto bar = std::make_shared<MenuBar>();
  bar->Append(std::make_shared<MenuItem>("WindowMenu", "&Window", ""));
  bar->Child("WindowMenu")->Append(std::make_shared<MenuItem>("WindowPoints", "Points", "Cmd+T"));
  Window window;
  window.SetBounds(100, 100, 400, 300);
  window.SetMenuBar(bar);
  enum class Phase { kWork, kBox, kAfter } phase = Phase::kWork;
  std::vector<std::string> duringWork, afterWork, inTheBox;
  window.EnableMenuItems = [&] { bar->Lookup("WindowPoints")->Enable(); };
  window.AddMenuHandler("WindowPoints", [&] {
    (phase == Phase::kAfter ? afterWork : duringWork).push_back("Points");
    return true;
  });
  window.KeyDown = [&](const std::string& key) {
    (phase == Phase::kAfter ? afterWork : duringWork).push_back(key);
    return true;
  };
  Window box;
  box.SetFrameKind(Window::Frame::Modal);
  box.SetBounds(150, 150, 200, 100);
  box.KeyDown = [&](const std::string& key) {
    inTheBox.push_back(key);
    if (key == "c") box.Hide();
    return true;
  };
  ASSERT_TRUE(testing::ActivateAndWait(window));

  TypeDuringYieldingWork({"a", "Return", "ctrl+t", "b"});
  // The box: once it has the keyboard the user types "c", which closes it; should
  // that never come, it closes itself after three seconds.
  QProcess boxTypist;
  QObject whileTheTestRuns;
  QTimer::singleShot(300, &whileTheTestRuns, [&] { boxTypist.start("xdotool", {"key", "c"}); });
  QTimer::singleShot(3000, &whileTheTestRuns, [&] { box.Hide(); });
  phase = Phase::kBox;
  box.ShowModal();
  boxTypist.waitForFinished(1000);
  phase = Phase::kAfter;

  WaitAsTheLoopDoes([&] { return afterWork.size() >= 4; });
  EXPECT_TRUE(duringWork.empty()) << "a key acted before the work ended";
  EXPECT_EQ(inTheBox, (std::vector<std::string>{"c"}));
  EXPECT_EQ(afterWork, (std::vector<std::string>{"a", "\r", "Points", "b"}));
}

}  // namespace
}  // namespace tessel
