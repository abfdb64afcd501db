#include "platform/runtime/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/folder_item.h"
#include "platform/runtime/timer.h"
#include "platform/runtime/yield.h"
#include "platform/windows/window.h"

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

TEST(Application, ClosingTheLastWindowLeavesTheRunToQuit) {
  char name[] = "test";
  char* argv[] = {name, nullptr};
  Application app(1, argv);
  Window window;
  Timer closer, quitter;
  closer.SetPeriod(10);
  closer.Action = [&] {
    window.CloseWindow();
    closer.SetEnabled(false);
    quitter.SetEnabled(true);
  };
  // Runs only if the loop went on after the last window closed.
  quitter.SetPeriod(30);
  quitter.Action = [&] { app.Quit(5); };
  app.Open = [&] {
    window.Show();
    closer.SetEnabled(true);
  };
  EXPECT_EQ(app.Run(), 5);
  EXPECT_FALSE(window.Visible());
}

// Files named on the command line come, after Open, as documents the system hands
// over; options do not, and a relative path is the working folder's.
TEST(Application, CommandLineFilesArriveAsDocumentsAfterOpen) {
  char name[] = "test";
  char option[] = "--verbose";
  char relative[] = "picture one.png";
  char absolute[] = "/tmp/two.tsl";
  char* argv[] = {name, relative, option, absolute, nullptr};
  Application app(4, argv);
  std::vector<std::string> events;
  app.Open = [&] { events.push_back("Open"); };
  app.OpenDocument = [&](std::shared_ptr<FolderItem> item) {
    events.push_back(item->AbsolutePath());
    if (events.size() == 3) app.Quit(0);
  };
  app.Run();
  const std::vector<std::string> expected = {"Open", (std::filesystem::current_path() / "picture one.png").string(),
                                             "/tmp/two.tsl"};
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace tessel
