#pragma once
// Independent pieces of work shared among a few threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace tessel {

// Calls work(i) once for every i below count, on up to eight threads (the calling
// one among them), and returns when every call has returned. The calls must not
// touch each other's data.
template <class Work>
void SideBySide(std::size_t count, const Work& work) {
  constexpr std::size_t kMostThreads = 8;
  std::atomic<std::size_t> next{0};
  auto take = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  const std::size_t helpers =
      std::min({std::size_t(std::max(1u, std::thread::hardware_concurrency())), kMostThreads, count});
  std::vector<std::jthread> threads;
  for (std::size_t t = 1; t < helpers; ++t) threads.emplace_back(take);
  take();
}

}  // namespace tessel
