#include "platform/application.h"

#include <gtest/gtest.h>

#include "platform/timer.h"
#include "platform/window.h"
#include "platform/yield.h"

namespace tessel {
namespace {

TEST(Application, RunRaisesOpenOnceTheLoopRuns) {
  char name[] = "test";
  char* argv[] = {name, nullptr};
  Application app(1, argv);  // takes on the test program's Qt application
  int opens = 0;
  bool ranInLoop = false;
  app.Open = [&] {
    ++opens;
    YieldToEventLoop();  // harmless inside the loop
    ranInLoop = true;
    app.Quit(3);
  };
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(app.Run(), 3);
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(ranInLoop);
}

TEST(Application, ClosingTheLastWindowEndsTheRun) {
  char name[] = "test";
  char* argv[] = {name, nullptr};
  Application app(1, argv);
  Window window;
  Timer closer;
  closer.SetPeriod(10);
  closer.Action = [&] { window.CloseWindow(); };
  app.Open = [&] {
    window.Show();
    closer.SetEnabled(true);
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_FALSE(window.Visible());
}

}  // namespace
}  // namespace tessel
