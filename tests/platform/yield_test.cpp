#include "platform/runtime/yield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/answers/modal.h"
#include "platform/answers/qt_responder.h"
#include "platform/internal/held_back.h"
#include "platform/internal/key_road.h"

#include "platform/internal/window_impl.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/timer.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "run_loop.h"
#include "support/inside_a_yield.h"
#include "support/picture_checks.h"
#include "support/user_input.h"
#include "support/window_checks.h"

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

  // The log up to the work's end, and whether each entry came after it.
  std::vector<std::string> UpToTheWorksEnd() const {
    const auto end = std::ranges::find(log, "work ends");
    return {log.begin(), end == log.end() ? end : end + 1};
  }
  bool LoggedAfterTheWork(const std::string& entry) const {
    const auto end = std::ranges::find(log, "work ends");
    return end != log.end() && std::find(end, log.end(), entry) != log.end();
  }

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

// A drawing whose first half a yield put on the screen is on the screen whole once
// done, before the work goes on; one that did not yield costs no turn of the loop.
TEST_F(WorkThatYields, ADrawingAcrossYieldsIsOnTheScreenWholeOnceDone) {
  for (const bool yields : {true, false}) {
    SCOPED_TRACE(yields ? "a yield on the way" : "no yield");
    Picture& drawn = *canvas->BackingPicture();
    Paint(drawn, 0, 0, 300, 200, kRed);
    RunLoopFor(20);
    bool turned = false;
    LetTheNextYieldTurnTheLoop();
    DrawingAcrossYields drawing;
    Paint(drawn, 0, 0, 300, 100, kBlue);
    if (yields) YieldToEventLoop();
    AtNextTurnOfTheLoop([&] { turned = true; });
    Paint(drawn, 0, 100, 300, 100, kBlue);
    drawing.Done();
    EXPECT_EQ(turned, yields);
    const auto shown = OnTheScreen(*canvas);
    ASSERT_TRUE(shown);
    EXPECT_EQ(AllOf(*shown, 0, 0, 300, 200, kBlue), yields);
    RunLoopFor(20);
  }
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

// What the window system did while the work yielded waits for the work's end, even
// when the work then shows a box or a modal window of its own, whose loop turns
// before the work goes on; so from work run in the test and from a handler in the
// loop, as the program's commands run.
TEST_F(WorkThatYields, WhatWasHeldWaitsPastTheLoopsTheWorkRuns) {
  auto desktop = std::make_shared<QtResponder>();
  ResponderScope use(desktop);
  Window modal;
  modal.SetFrameKind(Window::Frame::Modal);
  modal.SetBounds(100, 100, 160, 80);
  // Some of the window is not the canvas's, and the close asked is refused: the
  // window itself is still there to paint.
  canvas->LockRight = false;
  canvas->LockBottom = false;
  canvas->SetBounds(0, 0, 100, 100);
  window.CancelClose = [this] {
    log.push_back("close asked");
    return true;
  };
  const std::function<void()> loops[] = {
      [] { MsgBox("Go on?", kMsgBoxOKCancel); },
      [&] { modal.ShowModal(); },
  };
  for (bool fromTheLoop : {false, true}) {
    for (std::size_t i = 0; i < std::size(loops); ++i) {
      SCOPED_TRACE(std::string(fromTheLoop ? "from the loop, " : "from the test, ") +
                   (i == 0 ? "box" : "modal window"));
      RunLoopFor(20);
      log.clear();
      // The work yields, the window system acts, then the work shows its box and,
      // once that is gone, goes on and ends.
      const auto yieldThenBox = [&] {
        LetTheNextYieldTurnTheLoop();
        log.push_back("work begins");
        AtNextTurnOfTheLoop([&] {
          ResizeByItsFrame(window, window.Width() + 20, 240);
          window.Impl().Content()->repaint();
          window.Impl().Widget()->close();
        });
        YieldToEventLoop();
        log.push_back("box shown by the work");
        OnceAModalShows([](QWidget* shown) { shown->close(); });
        loops[i]();
        log.push_back("box gone, work goes on");
        LetTheNextYieldTurnTheLoop();
        YieldToEventLoop();
        log.push_back("work ends");
      };
      if (fromTheLoop) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
          yieldThenBox();
          loop.quit();
        });
        loop.exec();
      } else {
        yieldThenBox();
      }
      EXPECT_EQ(UpToTheWorksEnd(), (std::vector<std::string>{"work begins", "box shown by the work",
                                                             "box gone, work goes on", "work ends"}));
      RunLoopFor(50);
      for (const char* raised : {"resized", "window paint", "close asked"})
        EXPECT_TRUE(LoggedAfterTheWork(raised)) << raised;
    }
  }
}

// A box shown by a handler that the end of earlier work raised is a loop of its own:
// what work run inside it holds comes when that work ends, with the box still open.
TEST_F(WorkThatYields, ABoxShownByARaisedHandlerRaisesWhatItsOwnWorkHeld) {
  Window other;
  other.SetBounds(400, 60, 200, 150);
  ASSERT_TRUE(ShowAndWait(other));
  other.Resized = [this] { log.push_back("other resized"); };
  canvas->Paint = nullptr;
  Window box;
  box.SetFrameKind(Window::Frame::Modal);
  box.SetBounds(100, 100, 160, 80);
  bool boxShown = false;
  window.Resized = [&] {
    log.push_back("resized");
    if (std::exchange(boxShown, true)) return;
    // Inside the box's loop: work that yields while the other window is resized,
    // then, a little later, the user closes the box.
    QTimer::singleShot(0, [&] {
      LetTheNextYieldTurnTheLoop();
      log.push_back("work in the box begins");
      AtNextTurnOfTheLoop([&] { ResizeByItsFrame(other, 240, 170); });
      YieldToEventLoop();
      log.push_back("work in the box ends");
      QTimer::singleShot(50, [&] {
        log.push_back("box closed");
        box.Hide();
      });
    });
    box.ShowModal();
  };
  AtNextTurnOfTheLoop([&] { ResizeByItsFrame(window, 360, 240); });
  Work();
  RunLoopFor(200);
  EXPECT_EQ(log, (std::vector<std::string>{"work begins", "work ends", "resized", "work in the box begins",
                                           "work in the box ends", "other resized", "box closed"}));
}

// A timer stopped and started again during work ticks a whole period after it
// started again, not at once from the tick of its earlier run that the work held.
TEST_F(WorkThatYields, ATimerStartedAgainDuringWorkTicksAWholePeriodLater) {
  Timer timer;
  timer.SetPeriod(1);
  QElapsedTimer sinceRestart;
  qint64 firstTickAfter = -1;
  timer.Action = [&] {
    if (firstTickAfter < 0) firstTickAfter = sinceRestart.elapsed();
    timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  LetTheNextYieldTurnTheLoop();
  YieldToEventLoop();
  for (const bool restartBySetPeriod : {false, true}) {
    SCOPED_TRACE(restartBySetPeriod ? "a new period" : "off and on");
    firstTickAfter = -1;
    if (restartBySetPeriod) {
      timer.SetPeriod(1);
      timer.SetEnabled(true);
      LetTheNextYieldTurnTheLoop();
      YieldToEventLoop();
      timer.SetPeriod(400);
    } else {
      timer.SetEnabled(false);
      timer.SetPeriod(400);
      timer.SetEnabled(true);
    }
    sinceRestart.start();
    RunLoopFor(600);
    // Qt lets a coarse timer tick up to a twentieth of its period early.
    EXPECT_GE(firstTickAfter, 300);
  }
}

// A timer that ticks all through long work ticks once after it, not once for each
// yield it ticked in.
TEST_F(WorkThatYields, ATimerTicksOnceAfterLongWork) {
  Timer timer;
  timer.SetPeriod(1);
  int ticks = 0;
  timer.Action = [&] { ++ticks; };
  timer.SetEnabled(true);
  for (int i = 0; i < 3; ++i) {
    LetTheNextYieldTurnTheLoop();
    YieldToEventLoop();
  }
  EXPECT_EQ(ticks, 0);
  RaiseHeldBack();
  EXPECT_EQ(ticks, 1);
}

// A window minimised during a yield hides its canvas; the pointer's leaving it
// reaches the program only after the work.
TEST_F(WorkThatYields, AMinimiseDuringAYieldLeavesTheCanvasAfterTheWork) {
  canvas->MouseExit = [this] { log.push_back("mouse exit"); };
  EnterOn(*canvas, 10, 10);
  AtNextTurnOfTheLoop([&] { window.Impl().Widget()->showMinimized(); });
  Work();
  EXPECT_EQ(log, (std::vector<std::string>{"work begins", "work ends"}));
  RunLoopFor(30);
  EXPECT_TRUE(LoggedAfterTheWork("mouse exit"));
}

// An exception thrown through a yield (an unexpected one: a failed allocation stops
// at the event that made it) leaves no yield under way: the window's next resize
// reaches the program at once.
TEST_F(WorkThatYields, AnExceptionThrownInsideAYieldLeavesNoYieldUnderWay) {
  AtNextTurnOfTheLoop([] { throw std::runtime_error("unexpected"); });
  LetTheNextYieldTurnTheLoop();
  EXPECT_THROW(YieldToEventLoop(), std::runtime_error);
  EXPECT_FALSE(Yielding());
  ResizeByItsFrame(window, 380, 250);
  EXPECT_EQ(log, (std::vector<std::string>{"resized"}));
}

}  // namespace
}  // namespace tessel
