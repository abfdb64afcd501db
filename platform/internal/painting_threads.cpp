#include "platform/internal/painting_threads.h"

#include <algorithm>
#include <memory>

#include <QSemaphore>
#include <QThreadPool>

namespace tessel {
namespace {

// The painter's pieces need little stack; the pool's threads are few.
constexpr int kStackBytes = 1 << 20;
constexpr int kMostThreads = 8;
// How long a thread may take to start on a busy machine.
constexpr int kStartMs = 5000;

// A task that holds its thread until every thread has started, so that each task the
// pool is given takes a thread of its own.
struct Starting {
  QSemaphore started;
  QSemaphore go;
  QSemaphore done;
};

bool& Kept() {
  static bool kept = false;
  return kept;
}

}  // namespace

void KeepThePaintingThreads() {
  if (Kept()) return;
  Kept() = true;
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setMaxThreadCount(std::clamp(pool.maxThreadCount(), 1, kMostThreads));
  pool.setStackSize(kStackBytes);
  pool.setExpiryTimeout(-1);
  // Shared with the tasks: one whose thread never started holds it for ever.
  const auto starting = std::make_shared<Starting>();
  int started = 0;
  for (; started < pool.maxThreadCount(); ++started) {
    pool.start([starting] {
      starting->started.release();
      starting->go.acquire();
      starting->done.release();
    });
    if (!starting->started.tryAcquire(1, kStartMs)) break;
  }
  starting->go.release(pool.maxThreadCount());
  starting->done.tryAcquire(started, kStartMs);
  // A thread that could not start keeps its place in the pool; the pool starts none
  // beyond those that did.
  if (started > 0) pool.setMaxThreadCount(started);
}

void LetThePaintingThreadsGo() {
  QThreadPool::globalInstance()->waitForDone();
  Kept() = false;
}

}  // namespace tessel
