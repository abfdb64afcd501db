/*
 * Sets up a run of tests against a built program: checks the arguments, starts the private X
 * server, points DISPLAY and Qt's platform at it, makes the application object, then hands over to
 * ready and Google Test. The order matters, because the application object reads DISPLAY and
 * QT_QPA_PLATFORM when it is made.
 */
#include "support/program_tests_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <QCoreApplication>

#include "support/x_server.h"

namespace tessel::testing {

int RunProgramTests(int argc, char** argv,
                    const std::function<void(const std::string& program, const PrivateXServer& server)>& ready,
                    const ApplicationMaker& application) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags. What remains must be the program and,
  // optionally, --window-manager; anything else in that second place exits with 2.
  if (argc < 2 || (argc > 2 && std::string(argv[2]) != "--window-manager")) {
    std::fprintf(stderr, "usage: %s <program> [--window-manager]\n", argv[0]);
    return 2;
  }
  PrivateXServer server;
  if (const std::string failed = server.Start(argc > 2); !failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
  // The screen a test looks at is the server's, whatever platform the tests run on.
  qputenv("QT_QPA_PLATFORM", "xcb");
  const std::unique_ptr<QCoreApplication> app =
      application ? application(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  ready(std::filesystem::absolute(argv[1]).string(), server);
  return RUN_ALL_TESTS();
}

}  // namespace tessel::testing
