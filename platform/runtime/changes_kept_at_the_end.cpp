#include "platform/runtime/changes_kept_at_the_end.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include "platform/files/folder_item.h"
#include "platform/runtime/failed_allocations.h"
#include "platform/runtime/memory_reserve.h"

namespace tessel {
namespace {

// Enough for the names, the streams and the run-length chunks of the writing, which
// holds one picture's records at a time; address space only until it is touched.
constexpr std::size_t kEndRoomBytes = 4 << 20;

struct LetGo {
  void operator()(void* block) const { std::free(block); }
};

std::unique_ptr<void, LetGo>& Reserve() {
  static std::unique_ptr<void, LetGo> reserve;
  return reserve;
}

KeepChanges& Keep() {
  static KeepChanges keep;
  return keep;
}

// The thread that is ending the process; 0 until one is.
std::atomic<long>& Ender() {
  static std::atomic<long> ender = 0;
  return ender;
}

long ThisThread() { return syscall(SYS_gettid); }

// The line, written whole in one call; nothing is left to flush.
[[noreturn]] void Say(const char* text, std::size_t length) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, length);
  std::_Exit(EXIT_FAILURE);
}

// The folder the changes go to, made if need be; empty when it cannot be.
std::string FolderForTheChanges() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) return {};
  const QString folder = data + QStringLiteral("/Recovered");
  if (!QDir().mkpath(folder)) return {};
  return folder.toStdString();
}

std::string Stamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")).toStdString();
}

// The line, then more, and its break in one write, from a buffer of the stack.
[[noreturn]] void EndAtOnceSaying(std::string_view line, std::string_view more) {
  char text[512];
  std::size_t length = 0;
  for (const std::string_view part : {line, more}) {
    const std::size_t taken = std::min(part.size(), sizeof text - 1 - length);
    std::copy_n(part.data(), taken, text + length);
    length += taken;
  }
  text[length] = '\n';
  Say(text, length + 1);
}

}  // namespace

void KeepChangesAtTheEnd(KeepChanges keep) { Keep() = std::move(keep); }

void ReserveRoomForTheEnd() {
  if (Reserve()) return;
  Reserve().reset(std::malloc(kEndRoomBytes));
  // Without the room the end writes what it can; the failure is the reserve's own, and
  // no crash after it is taken for its doing.
  if (!Reserve()) FailedAllocationsAnswered();
}

bool EndingForWantOfMemory() { return Ender().load() != 0; }

void EndAtOnce(std::string_view line) { EndAtOnceSaying(line, {}); }

void EndKeepingChanges(std::string_view line) {
  const long self = ThisThread();
  long ender = 0;
  if (!Ender().compare_exchange_strong(ender, self)) {
    // The writing itself ran short, or ended otherwise: what is written stays.
    if (ender == self) EndAtOnceSaying(line, "; the changed pictures could not all be saved");
    // Another thread is writing: it ends the process once it is done. A writer held up
    // for good must not keep the process from ending.
    for (int tenths = 0; tenths < 600; ++tenths) {
      const timespec tenth{0, 100'000'000};
      nanosleep(&tenth, nullptr);
    }
    EndAtOnce(line);
  }
  // The room kept for the end, and under a cap the room kept for boxes and saves: the
  // pictures are written with both.
  Reserve().reset();
  GiveUpTheReserve();
  ChangesKept kept;
  std::string folder;
  bool stopped = false;
  if (const KeepChanges& keep = Keep()) {
    try {
      folder = FolderForTheChanges();
      const FolderItem item(folder);
      keep(folder.empty() ? nullptr : &item, Stamp(), kept);
    } catch (...) {
      stopped = true;
    }
  }
  static char text[8192];
  int length = 0;
  if (kept.changed == 0 && !stopped)
    length = std::snprintf(text, sizeof text, "%.*s\n", int(line.size()), line.data());
  else if (folder.empty())
    length = std::snprintf(text, sizeof text, "%.*s; the changed pictures could not be saved: no folder for them\n",
                           int(line.size()), line.data());
  else if (kept.written == kept.changed && !stopped)
    length = std::snprintf(text, sizeof text, "%.*s; changed pictures were saved in %s\n", int(line.size()),
                           line.data(), folder.c_str());
  else
    length = std::snprintf(text, sizeof text, "%.*s; %d changed pictures were saved in %s, others could not be\n",
                           int(line.size()), line.data(), kept.written, folder.c_str());
  if (length <= 0) EndAtOnce(line);
  Say(text, std::min(std::size_t(length), sizeof text - 1));
}

}  // namespace tessel
