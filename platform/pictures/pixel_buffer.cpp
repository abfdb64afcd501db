#include "platform/pictures/pixel_buffer.h"

#include <cstdlib>
#include <limits>

#include "platform/pictures/pixel_memory_failure.h"
#include "platform/runtime/memory_budget.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessel {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
  if (PixelMemoryFails(bytes)) throw std::bad_alloc();
  // Large buffers are checked against the memory that can be had, so a picture the
  // machine cannot hold fails here rather than when its pages are touched.
  if (bytes > std::size_t(std::numeric_limits<std::int64_t>::max()) ||
      !AllocationFits(static_cast<std::int64_t>(bytes)))
    throw std::bad_alloc();
  void* memory = nullptr;
  if (bytes >= kHugePage) {
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    memory = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
#endif
  } else {
    memory = std::malloc(bytes == 0 ? 1 : bytes);
  }
  if (!memory) throw std::bad_alloc();
  return memory;
}

void FreePixelMemory(void* memory) noexcept { std::free(memory); }

}  // namespace tessel
