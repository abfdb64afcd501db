#pragma once
// The entry of a test of a built program on a private X server, run as
// `<test> <program> [--window-manager]`: starts the server (with the window manager
// when asked), puts it in DISPLAY for what the tests start, makes the tests'
// application object, hands the program's absolute path and the server to `ready`,
// and runs the tests.

#include <functional>
#include <memory>
#include <string>

class QCoreApplication;

namespace tessel::testing {

class PrivateXServer;

// Makes the tests' application object once DISPLAY names the server: a
// QGuiApplication for tests that look at the screen.
using ApplicationMaker = std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)>;

// Without `application`, the tests run in a QCoreApplication.
int RunProgramTests(int argc, char** argv,
                    const std::function<void(const std::string& program, const PrivateXServer& server)>& ready,
                    const ApplicationMaker& application = {});

}  // namespace tessel::testing
