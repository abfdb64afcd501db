#pragma once
// Makes allocations of one exact size fail while a guard lives, so the paths that
// handle "no memory" can be tested. The test program's operator new checks it.

#include <cstddef>

namespace tessel::testing {

class FailAllocationsOfSize {
 public:
  explicit FailAllocationsOfSize(std::size_t bytes);
  ~FailAllocationsOfSize();
  FailAllocationsOfSize(const FailAllocationsOfSize&) = delete;
  FailAllocationsOfSize& operator=(const FailAllocationsOfSize&) = delete;
};

}  // namespace tessel::testing
