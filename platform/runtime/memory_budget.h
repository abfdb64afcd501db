#pragma once
// How much memory the program may still take, so that what a file or a user asks
// for can be refused before it is allocated rather than failing half way (or
// waking the kernel's out-of-memory killer).

#include <cstdint>

namespace tessel {

// The bytes that can be had now: what the machine has available (without
// swapping), within the process's own limits on its address space and data, and
// within the cap of a living MemoryCap.
std::int64_t MemoryAvailable();

// Whether bytes more can be had now.
bool MemoryFits(std::int64_t bytes);

// Whether an allocation of bytes may be made, as pixel memory is checked: from
// 32 MB on against what can be had now (MemoryFits), below that only against a
// living MemoryCap's cap, which costs nothing to read. Small allocations are
// asked for often, and reading the machine's state each time would cost more than them.
bool AllocationFits(std::int64_t bytes);

// The cap of the living MemoryCap, or the largest value when none lives; reading
// it costs nothing.
std::int64_t MemoryCapBytes();

// While one lives, no more than bytes count as available: fuzzing runs and tests
// give the program the budget their own limits allow.
class MemoryCap {
 public:
  explicit MemoryCap(std::int64_t bytes);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;

 private:
  std::int64_t previous_;
};

}  // namespace tessel
