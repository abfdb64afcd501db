// The tests of windows framed by a real window manager: a private Xvfb with
// Openbox, and the program's windows made in this process on the xcb platform.
// With --without-window-manager the server runs none, for the tests that hold
// with and without one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QApplication>

#include "support/x_server.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const bool withWindowManager = !(argc > 1 && std::string(argv[1]) == "--without-window-manager");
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
