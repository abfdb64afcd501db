#include "platform/internal/work_levels.h"

#include <QThread>

namespace tessel {
namespace {

struct Depths {
  int yields = 0;
  int programLoops = 0;
};

Depths& TheDepths() {
  static Depths depths;
  return depths;
}

}  // namespace

LoopLevel LoopLevelNow() { return {TheDepths().programLoops, QThread::currentThread()->loopLevel()}; }

// Work done outside every Qt loop (a test's, or before the program runs its loop) is
// told apart from loops it runs only by the loops the platform runs.
bool WorkEnded(const LoopLevel& held, const LoopLevel& now) {
  if (now.forTheProgram > held.forTheProgram) return false;
  return held.qt == 0 || now.qt <= held.qt;
}

bool Yielding() { return TheDepths().yields > 0; }

std::optional<LoopLevel> AYieldHolds() {
  if (!Yielding()) return std::nullopt;
  return LoopLevelNow();
}

YieldTurning::YieldTurning() { ++TheDepths().yields; }
YieldTurning::~YieldTurning() { --TheDepths().yields; }

ProgramLoopRunning::ProgramLoopRunning() { ++TheDepths().programLoops; }
ProgramLoopRunning::~ProgramLoopRunning() { --TheDepths().programLoops; }

}  // namespace tessel
