// The tests of windows on a real X server: a private Xvfb with Openbox, or, with
// --without-window-manager, with no window manager at all, and the program's windows
// made in this process on the xcb platform. With --x-server-memory=MB the server is
// short of memory; with --x-server-depth=BITS its screen is that deep (24, else 16 or
// 30). With --with-input-method, an ibus daemon on a bus of its own serves the
// display, and Qt types through it (the input method tests run only then).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>

#include "support/x_server.h"
#include "window_manager/input_method.h"
#include "window_manager/keys_as_the_server_has_them.h"
#include "window_manager/typing_during_work.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool withWindowManager = true;
  bool withInputMethod = false;
  int memoryMb = 0;
  int depth = 24;
  const std::string memoryOption = "--x-server-memory=";
  const std::string depthOption = "--x-server-depth=";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--without-window-manager") {
      withWindowManager = false;
    } else if (argument == "--with-input-method") {
      withInputMethod = true;
    } else if (argument.starts_with(memoryOption) && std::atoi(argument.c_str() + memoryOption.size()) > 0) {
      memoryMb = std::atoi(argument.c_str() + memoryOption.size());
      // The tests of a server short of memory run only then.
      qputenv("TESSEL_X_SERVER_MEMORY_MB", QByteArray::number(memoryMb));
    } else if (argument.starts_with(depthOption) && std::atoi(argument.c_str() + depthOption.size()) > 0) {
      depth = std::atoi(argument.c_str() + depthOption.size());
    } else {
      std::fprintf(stderr,
                   "usage: %s [gtest options] [--without-window-manager] [--with-input-method] "
                   "[--x-server-memory=MB] [--x-server-depth=BITS]\n",
                   argv[0]);
      return 2;
    }
  }
  tessel::testing::PrivateXServer server;
  if (const std::string failed = server.Start(withWindowManager, memoryMb, depth); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  // The tests that stop the window manager for a while find it here.
  if (const qint64 windowManager = server.WindowManagerProcess(); windowManager != 0)
    qputenv(tessel::testing::kWindowManagerProcess, QByteArray::number(windowManager));
  // Qt picks its input context as the application object is made.
  tessel::testing::PrivateInputMethod inputMethod;
  if (withInputMethod) {
    if (const std::string failed = inputMethod.Start(server.Display()); !failed.empty()) {
      std::fprintf(stderr, "%s\n", failed.c_str());
      return 1;
    }
  }
  int status = 1;
  {
    QApplication app(argc, argv);
    // Once Qt's input context types accents through the daemon, the other tests type
    // through its plain engine.
    if (withInputMethod && (!tessel::testing::SelectEngine(tessel::testing::AccentsAfterEngine()) ||
                            !tessel::testing::SelectEngine(tessel::testing::PlainEngine()))) {
      std::fprintf(stderr, "Qt's input context never typed through the ibus daemon\n");
      return 1;
    }
    // Every test ends with the keys followed as the X server has them (gtest owns it).
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<tessel::testing::KeysAsTheServerHasThem>().release());
    status = RUN_ALL_TESTS();
  }
  return status;
}
