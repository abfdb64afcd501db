#pragma once
// The program's entry and its order: the file types, the application object with
// its menu bar and bound handlers and the hidden splash window come into being in
// that order; the event loop runs; what the run made is let go in a fixed order.

#include <memory>
#include <string>

namespace tessel {

class App;

// Makes the nine file-type records, before any window or dialog exists.
void InitFileTypes();
// Makes the application object with MenuBar1 as its menu bar and registers it; the
// splash window is reached through its accessor.
std::shared_ptr<class App> NewAppInstance(int argc, char** argv);
// Builds the splash window, hidden.
void MakeDefaultView();
// The start-up sequence proper: file types, application object, its menu handlers,
// splash window. The application object it made.
std::shared_ptr<class App> Startup(int argc, char** argv);
// After the event loop has ended: the windows, the menu bar and the file types are
// let go, in that order.
void ShutDown();
// What is done with an exception no code caught: it is reported on the error output,
// and the application object, while there is one, offers to export the picture. A
// failed allocation that no code caught is not given here: the program ends, its
// changed pictures written without a box (EndShortOfMemory).
void UnhandledException(const std::string& what);
// Start-up, the event loop until the application quits, and shut-down; the exit
// status.
int Main(int argc, char** argv);

}  // namespace tessel
