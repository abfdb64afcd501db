#include "platform/internal/program_loops.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QThread>

#include "platform/internal/held_back.h"
#include "platform/internal/key_road.h"
#include "platform/internal/x_connection.h"
#include "platform/runtime/program_end.h"

namespace tessel {
namespace {

// The connection watched: Qt's own, while the application object holds it.
std::atomic<xcb_connection_t*>& Watched() {
  static std::atomic<xcb_connection_t*> watched = nullptr;
  return watched;
}

// The levels (as QThread counts its loops) of the loops the door runs now on the
// application's thread, one bit each; deeper ones are not told apart.
std::atomic<std::uint64_t>& DoorLevels() {
  static std::atomic<std::uint64_t> levels = 0;
  return levels;
}

// Marks the level the loop about to run takes as the door's while it runs.
class DoorLoop {
 public:
  DoorLoop() : bit_(BitOf(QThread::currentThread()->loopLevel() + 1)) { DoorLevels() |= bit_; }
  ~DoorLoop() { DoorLevels() &= ~bit_; }
  DoorLoop(const DoorLoop&) = delete;
  DoorLoop& operator=(const DoorLoop&) = delete;

  static std::uint64_t BitOf(int level) { return level >= 0 && level < 64 ? std::uint64_t(1) << level : 0; }

 private:
  std::uint64_t bit_;
};

// Runs a loop; a failure that comes out of it ends the program (program_loops.h), and
// so does the display lost while it ran.
template <typename Loop>
decltype(auto) Run(Loop&& loop) {
  struct DisplayChecked {
    ~DisplayChecked() { EndIfTheDisplayIsLost(); }
  } checked;
  try {
    return std::forward<Loop>(loop)();
  } catch (const std::bad_alloc&) {
    EndShortOfMemory();
  }
}

}  // namespace

int RunTheMainLoop() {
  const DoorLoop door;
  return Run([] { return QApplication::exec(); });
}

void TurnTheLoopOnce(QEventLoop::ProcessEventsFlags flags) {
  Run([flags] { QCoreApplication::processEvents(flags); });
}

LoopForTheProgram::LoopForTheProgram() {
  // It may hold what is typed before the box has the keyboard, with no yield before it.
  PlaceTheHoldingFilter();
  // Told now whether a key asked for it: the keys typed after that key are the box's.
  BoxComing(LoopLevelNow());
  running_.emplace();
}

LoopForTheProgram::~LoopForTheProgram() {
  running_.reset();
  BoxNotComing();
}

int LoopForTheProgram::Run(QDialog& dialog) {
  const DoorLoop door;
  return tessel::Run([&] { return dialog.exec(); });
}

void LoopForTheProgram::Run(QEventLoop& loop) {
  const DoorLoop door;
  tessel::Run([&] { loop.exec(); });
}

bool TheProgramRunsTheLoopLeft() {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) return false;
  return (DoorLevels().load() & DoorLoop::BitOf(QThread::currentThread()->loopLevel())) != 0;
}

void WatchTheDisplay() { Watched() = XConnection(); }

void StopWatchingTheDisplay() { Watched() = nullptr; }

void EndIfTheDisplayIsLost() {
  xcb_connection_t* connection = Watched().load();
  // What Qt says as this thread writes the pictures of an end under way (one for the
  // lost display among them) asks for no second end: that would be taken for the
  // writing's own failure. Another thread asking waits for the writer, as any end does.
  if (connection == nullptr || EndingOnThisThread()) return;
  switch (xcb_connection_has_error(connection)) {
    case 0:
      return;
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      EndShortOfMemory();
    default:
      EndForTheLostDisplay();
  }
}

}  // namespace tessel
