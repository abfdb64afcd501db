// The X server goes away while the program's work yields: Qt ends the program from
// inside the yield through exit(), which destroys static objects in the reverse order
// of their making. Nothing the program runs then reads what exit destroyed before it
// (under AddressSanitizer such a read ends the program with a report instead).

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/x_server.h"

namespace tessel {
namespace {

TEST(XServerGoneDuringAYield, TheProgramEndsWithoutReadingWhatExitDestroyed) {
  // A server of its own, to take away.
  auto server = std::make_unique<testing::PrivateXServer>();
  ASSERT_EQ(server->Start(false), "");
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(server->Display()));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  program.setProcessEnvironment(environment);
  program.start(QCoreApplication::applicationDirPath() + "/x_server_gone_program");
  ASSERT_TRUE(program.waitForStarted(10000));
  bool working = false;
  while (!working && program.waitForReadyRead(10000)) working = program.readAllStandardOutput().contains("working");
  ASSERT_TRUE(working) << program.readAllStandardError().toStdString();

  server.reset();
  ASSERT_TRUE(program.waitForFinished(20000));
  const std::string errors = program.readAllStandardError().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors;
  // Qt's own exit when its connection broke.
  EXPECT_EQ(program.exitCode(), 1) << errors;
  EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
}

}  // namespace
}  // namespace tessel
