// Test entry point: every test program runs with an application object, so
// widgets, fonts and image plugins behave as they do in the program. Offscreen unless
// a platform is asked for; with --x-server, on a private Xvfb with the tests' window
// manager (Openbox), or with --x-server --without-window-manager on a bare one, on the
// xcb platform: where the keyboard goes, which window is active and what a modal
// window keeps from the others are the X server's and the window manager's to say,
// and the offscreen platform activates windows no X server would. The user's data
// folder is one of the run's own, so that what a test leaves there (the notes an end
// for want of memory leaves for the next start) reaches no other run, nor the user.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

#include <QApplication>

#include "platform/internal/program_qt_application.h"
#include "support/x_server.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool onX = false;
  bool withWindowManager = true;
  // The options read here are taken out; the rest are the application object's.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--x-server")
      onX = true;
    else if (argument == "--without-window-manager")
      withWindowManager = false;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  if (!withWindowManager && !onX) {
    std::fprintf(stderr, "--without-window-manager goes with --x-server\n");
    return 2;
  }
  tessel::testing::PrivateXServer server;
  if (onX) {
    if (const std::string failed = server.Start(withWindowManager); !failed.empty()) {
      std::fprintf(stderr, "%s\n", failed.c_str());
      return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const tessel::testing::TempFolder data;
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.Path().string()));
  int status = 1;
  {
    // The program's own, through which every event reaches the code under test.
    tessel::ProgramQtApplication app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
