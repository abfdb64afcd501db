#pragma once
// The entry of a test of a built program on a private X server, run as
// `<test> <program> [--window-manager]`: starts the server (with the window manager
// when asked), puts it in DISPLAY for what the tests start, hands the program's
// absolute path and the server to `ready`, and runs the tests.

#include <functional>
#include <string>

namespace tessel::testing {

class PrivateXServer;

int RunProgramTests(int argc, char** argv,
                    const std::function<void(const std::string& program, const PrivateXServer& server)>& ready);

}  // namespace tessel::testing
