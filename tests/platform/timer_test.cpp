/*
 * Drives the timer through real turns of the run loop: its Action runs only while it is enabled, a
 * period of 0 is raised to 1, it stays enabled with no Action set, and it may be destroyed from
 * inside its own Action.
 */
#include "platform/runtime/timer.h"

#include <memory>

#include <gtest/gtest.h>

#include "run_loop.h"

namespace tessel {
namespace {

TEST(Timer, FiresItsActionWhileOn) {
  Timer timer;
  EXPECT_FALSE(timer.Enabled());
  int fired = 0;
  timer.Action = [&] { ++fired; };
  timer.SetPeriod(5);
  testing::RunLoopFor(30);
  EXPECT_EQ(fired, 0);
  timer.SetEnabled(true);
  testing::RunLoopFor(60);
  EXPECT_GE(fired, 2);
  timer.SetEnabled(false);
  const int stopped = fired;
  testing::RunLoopFor(30);
  EXPECT_EQ(fired, stopped);
}

TEST(Timer, PeriodAndHandlerlessAction) {
  Timer timer;
  EXPECT_EQ(timer.Period(), 1000);
  timer.SetPeriod(0);
  EXPECT_EQ(timer.Period(), 1);
  timer.SetEnabled(true);
  testing::RunLoopFor(10);  // no handler: skipped
  EXPECT_TRUE(timer.Enabled());
}

TEST(Timer, ActionMayDropTheLastReference) {
  auto timer = std::make_shared<Timer>();
  int fired = 0;
  timer->Action = [&] {
    ++fired;
    // This drops the only owner while the Action is still running; a count of one shows that no
    // later tick reached the destroyed timer.
    timer.reset();
  };
  timer->SetPeriod(1);
  timer->SetEnabled(true);
  testing::RunLoopFor(30);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tessel
