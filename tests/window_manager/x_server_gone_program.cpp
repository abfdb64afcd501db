// A program that loses its X server in the middle of work: its document window is
// made first, as a static of its own (as the program's is), so the platform's state is
// made after it; then work yields until the X server goes and Qt ends the program
// from inside the yield, through exit(). Prints "working" once the work has yielded.

#include <chrono>
#include <cstdio>
#include <thread>

#include <QApplication>

#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"

namespace {

tessel::Window& DocumentWindow() {
  static tessel::Window window;
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tessel::Window& window = DocumentWindow();
  window.SetBounds(100, 100, 300, 200);
  static tessel::Canvas canvas(window);
  canvas.SetBounds(10, 10, 100, 100);
  window.Show();
  for (int turns = 0;; ++turns) {
    std::this_thread::sleep_for(std::chrono::milliseconds(45));
    tessel::YieldToEventLoop();
    if (turns == 10) {
      std::puts("working");
      std::fflush(stdout);
    }
  }
}
