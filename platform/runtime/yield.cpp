#include "platform/runtime/yield.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/internal/canvas_widget.h"
#include "platform/internal/held_back.h"
#include "platform/internal/last_frame.h"

namespace tessel {
namespace {

// When a yield last turned the run loop, and how many times yields have turned it.
struct Turns {
  QElapsedTimer sinceLast;
  std::uint64_t count = 0;
};

Turns& TurnsSoFar() {
  static Turns turns;
  return turns;
}

// Only the application's thread draws and runs the loop; work handed to other
// threads passes through the yields and goes on.
bool OnTheLoopsThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

void Turn() {
  Turns& turns = TurnsSoFar();
  turns.sinceLast.start();
  ++turns.count;
  // Let what the loop has drawn so far reach the screen.
  CatchUpScreens(false);
  TurnLoopHoldingBack();
  // The work may go on a long while before its next yield: meanwhile the window
  // system shows what the turn painted.
  KeepLastFrames();
}

}  // namespace

void YieldToEventLoop() {
  if (!OnTheLoopsThread()) return;
  constexpr qint64 kPeriodMs = 40;
  const QElapsedTimer& sinceLast = TurnsSoFar().sinceLast;
  if (sinceLast.isValid() && sinceLast.elapsed() < kPeriodMs) return;
  Turn();
}

DrawingAcrossYields::DrawingAcrossYields() : turnsBefore_(OnTheLoopsThread() ? TurnsSoFar().count : 0) {}

void DrawingAcrossYields::Done() {
  if (!OnTheLoopsThread() || TurnsSoFar().count == turnsBefore_) return;
  Turn();
  turnsBefore_ = TurnsSoFar().count;
}

}  // namespace tessel
