/*
 * Helpers that make things happen on the event loop while code under test yields to it: a call
 * queued for the loop's next turn, a direct window resize, and a timer action that runs once.
 */
#include "support/inside_a_yield.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/internal/window_impl.h"
#include "platform/windows/window.h"

namespace tessel::testing {

void AtNextTurnOfTheLoop(std::function<void()> happen) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(happen));
}

void ResizeByItsFrame(Window& window, int width, int height) { window.Impl().Widget()->resize(width, height); }

void LetTheNextYieldTurnTheLoop() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

TickDuringNextYield::TickDuringNextYield(std::function<void()> action) {
  timer_.SetPeriod(1);
  timer_.Action = [this, action = std::move(action)] {
    // Disabled before the action, so it runs once even if the action turns the loop again.
    timer_.SetEnabled(false);
    ticked_ = true;
    action();
  };
  timer_.SetEnabled(true);
  LetTheNextYieldTurnTheLoop();
}

}  // namespace tessel::testing
