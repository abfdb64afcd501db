// The tests of windows on a real X server: a private Xvfb with Openbox, or, with
// --without-window-manager, with no window manager at all, and the program's windows
// made in this process on the xcb platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QApplication>

#include "support/x_server.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool withWindowManager = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--without-window-manager") {
      std::fprintf(stderr, "usage: %s [gtest options] [--without-window-manager]\n", argv[0]);
      return 2;
    }
    withWindowManager = false;
  }
  tessel::testing::PrivateXServer server;
  if (const std::string failed = server.Start(withWindowManager); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int status = 1;
  {
    QApplication app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
