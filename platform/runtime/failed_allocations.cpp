#include "platform/runtime/failed_allocations.h"

#include <atomic>
#include <cstddef>

// The C library's allocator under the names the program gives every library: each
// call goes on to it as before, and only a failure is counted. An address or thread
// sanitizer puts an allocator of its own under these names; it is left as it is.
// (g++ says so by its own macros, clang by the features it was built with.)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSEL_UNDER_A_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TESSEL_UNDER_A_SANITIZER 1
#endif
#endif
#if !defined(TESSEL_UNDER_A_SANITIZER)
#define TESSEL_COUNTS_FAILED_ALLOCATIONS 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}
#endif

namespace tessel {
namespace {

std::atomic<unsigned>& Unanswered() {
  static std::atomic<unsigned> unanswered = 0;
  return unanswered;
}

std::atomic<void (*)()>& Told() {
  static std::atomic<void (*)()> told = nullptr;
  return told;
}

[[maybe_unused]] void Failed() {
  Unanswered().fetch_add(1, std::memory_order_relaxed);
  if (void (*told)() = Told().load()) told();
}

}  // namespace

bool FailedAllocationsSeen() {
#ifdef TESSEL_COUNTS_FAILED_ALLOCATIONS
  return true;
#else
  return false;
#endif
}

bool AllocationFailedUnanswered() { return Unanswered().load() != 0; }

void FailedAllocationsAnswered() { Unanswered().store(0); }

void OnFailedAllocation(void (*told)()) { Told().store(told); }

}  // namespace tessel

#ifdef TESSEL_COUNTS_FAILED_ALLOCATIONS
extern "C" {

void* malloc(std::size_t size) {
  void* block = __libc_malloc(size);
  if (block == nullptr) tessel::Failed();
  return block;
}

void* calloc(std::size_t count, std::size_t size) {
  void* block = __libc_calloc(count, size);
  if (block == nullptr && count != 0 && size != 0) tessel::Failed();
  return block;
}

// A size of 0 lets the block go and answers nothing, which is no failure.
void* realloc(void* block, std::size_t size) {
  void* moved = __libc_realloc(block, size);
  if (moved == nullptr && size != 0) tessel::Failed();
  return moved;
}
}
#endif
