#include "platform/runtime/yield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/internal/window_impl.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/timer.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "run_loop.h"
#include "support/inside_a_yield.h"
#include "support/user_input.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// A shown window with a canvas that follows its size, logging its events.
class WorkThatYields : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetBounds(60, 60, 300, 200);
    canvas = std::make_shared<Canvas>(window);
    canvas->SetBounds(0, 0, 300, 200);
    canvas->LockRight = true;
    canvas->LockBottom = true;
    ASSERT_TRUE(ShowAndWait(window));
    RunLoopFor(20);
    window.Resized = [this] { log.push_back("resized"); };
    window.Paint = [this](Graphics&) { log.push_back("window paint"); };
    window.CancelClose = [this] {
      log.push_back("close asked");
      return false;
    };
    canvas->Paint = [this](Graphics&) { log.push_back("canvas paint"); };
    log.clear();
  }

  // Work that yields once, logging its start and end.
  void Work() {
    LetTheNextYieldTurnTheLoop();
    log.push_back("work begins");
    YieldToEventLoop();
    log.push_back("work ends");
  }

  bool Logged(const std::string& entry) const { return std::ranges::find(log, entry) != log.end(); }

  Window window;
  std::shared_ptr<Canvas> canvas;
  std::vector<std::string> log;
};

// The window resized and repainted by the window system, and a timer's tick, during
// a yield: none reaches the program until the work is done, then each does.
TEST_F(WorkThatYields, WhatComesDuringAYieldIsRaisedOnceTheWorkIsDone) {
  const std::shared_ptr<Picture> drawnInto = canvas->BackingPicture();
  Timer timer;
  timer.SetPeriod(1);
  timer.Action = [&] {
    timer.SetEnabled(false);
    log.push_back("tick");
  };
  timer.SetEnabled(true);
  AtNextTurnOfTheLoop([&] {
    ResizeByItsFrame(window, 360, 240);
    window.Impl().Content()->repaint();
  });
  Work();
  EXPECT_EQ(log, (std::vector<std::string>{"work begins", "work ends"}));
  EXPECT_EQ(canvas->BackingPicture(), drawnInto);
  RunLoopFor(50);
  for (const char* raised : {"resized", "tick", "canvas paint"}) EXPECT_TRUE(Logged(raised)) << raised;
  EXPECT_EQ(canvas->BackingPicture()->Width(), 360);
}

// A close asked during a yield is asked of the program once the work is done.
TEST_F(WorkThatYields, ACloseAskedDuringAYieldComesAfterTheWork) {
  AtNextTurnOfTheLoop([&] { window.Impl().Widget()->close(); });
  Work();
  EXPECT_EQ(log, (std::vector<std::string>{"work begins", "work ends"}));
  EXPECT_TRUE(window.Visible());
  RunLoopFor(30);
  EXPECT_TRUE(Logged("close asked"));
  EXPECT_FALSE(window.Visible());
}

// A tick held back comes only from a timer still on and still there.
TEST_F(WorkThatYields, AHeldTickComesOnlyFromATimerStillOn) {
  Timer stopped;
  auto dropped = std::make_unique<Timer>();
  for (Timer* timer : {&stopped, dropped.get()}) {
    timer->SetPeriod(1);
    timer->Action = [this] { log.push_back("tick"); };
    timer->SetEnabled(true);
  }
  LetTheNextYieldTurnTheLoop();
  YieldToEventLoop();
  stopped.SetEnabled(false);
  dropped.reset();
  RunLoopFor(30);
  EXPECT_FALSE(Logged("tick"));
}

}  // namespace
}  // namespace tessel
