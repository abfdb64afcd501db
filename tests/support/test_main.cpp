// Test entry point: every test program runs with an application object, so
// widgets, fonts and image plugins behave as they do in the program.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/internal/program_qt_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's own, through which every event reaches the code under test.
  tessel::ProgramQtApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
