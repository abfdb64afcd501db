#include "platform/runtime/yield.h"

#include <utility>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/internal/canvas_widget.h"
#include "platform/internal/held_back.h"
#include "platform/internal/last_frame.h"
#include "platform/runtime/program_end.h"

namespace tessel {
namespace {

// When a yield last turned the run loop, how many times yields have turned it, and
// how many drawings across yields are under way.
struct Turns {
  QElapsedTimer sinceLast;
  std::uint64_t count = 0;
  int drawings = 0;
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
  if (turns.drawings == 0) {
    TurnLoopHoldingBack();
    // The work may go on a long while before its next yield: meanwhile the window
    // system shows what the turn painted.
    KeepLastFrames();
    return;
  }
  // A drawing is under way: the rest of it follows, and its Done keeps the frames.
  // None is kept in the turn either, before an event that may begin work.
  const DrawingInsideARepaint halfDrawn;
  TurnLoopHoldingBack();
}

}  // namespace

void YieldToEventLoop() {
  // The program ending for want of memory writes its pictures turning no loop.
  if (!OnTheLoopsThread() || EndingForWantOfMemory()) return;
  constexpr qint64 kPeriodMs = 40;
  const QElapsedTimer& sinceLast = TurnsSoFar().sinceLast;
  if (sinceLast.isValid() && sinceLast.elapsed() < kPeriodMs) return;
  Turn();
}

DrawingAcrossYields::DrawingAcrossYields()
    : turnsBefore_(OnTheLoopsThread() ? TurnsSoFar().count : 0), underWay_(OnTheLoopsThread()) {
  if (underWay_) ++TurnsSoFar().drawings;
}

DrawingAcrossYields::~DrawingAcrossYields() { End(); }

void DrawingAcrossYields::End() {
  if (std::exchange(underWay_, false)) --TurnsSoFar().drawings;
}

void DrawingAcrossYields::Done() {
  if (!underWay_) return;
  const bool turned = TurnsSoFar().count != turnsBefore_;
  // The rest of the drawing reaches the screen first, and then the frames are kept.
  if (turned) Turn();
  End();
  if (turned && TurnsSoFar().drawings == 0) KeepLastFrames();
}

}  // namespace tessel
