#pragma once
// Independent pieces of work shared among a few threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tessel {

// Calls work(i) once for every i below count, on up to eight threads (the calling
// one among them), and returns when every call has returned. The calls must not
// touch each other's data. A helper thread the system cannot start (short of memory
// for its stack) leaves its share to the others. A call that throws stops the calls
// not yet begun, and the first exception is thrown again on the calling thread once
// every thread has ended, so the work's own boundary answers it (a failed allocation:
// want_of_memory.h).
template <class Work>
void SideBySide(std::size_t count, const Work& work) {
  constexpr std::size_t kMostThreads = 8;
  std::atomic<std::size_t> next{0};
  std::mutex failing;
  std::exception_ptr failed;
  auto take = [&] {
    try {
      for (std::size_t i = next++; i < count; i = next++) work(i);
    } catch (...) {
      next = count;
      const std::lock_guard lock(failing);
      if (!failed) failed = std::current_exception();
    }
  };
  const std::size_t helpers =
      std::min({std::size_t(std::max(1u, std::thread::hardware_concurrency())), kMostThreads, count});
  {
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    try {
      for (std::size_t t = 1; t < helpers; ++t) threads.emplace_back(take);
    } catch (const std::system_error&) {
    }
    take();
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace tessel
