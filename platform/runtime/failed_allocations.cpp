#include "platform/runtime/failed_allocations.h"

#include <atomic>
#include <cstddef>
#include <new>

// The allocation functions under the names every library calls, each passed on to the
// allocator that stands after the program: the C library's own, or one a user or a
// profiler put in front of it (LD_PRELOAD: jemalloc, tcmalloc, glibc's checking
// allocator, heaptrack). Every block is made and let go by that one allocator, as it
// would be without the program's names; only a failure is counted on the way. An
// address or thread sanitizer puts an allocator of its own under these names; it is
// left as it is. (g++ says so by its own macros, clang by the features it was built
// with.)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSEL_UNDER_A_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TESSEL_UNDER_A_SANITIZER 1
#endif
#endif
#if !defined(TESSEL_UNDER_A_SANITIZER)
#define TESSEL_COUNTS_FAILED_ALLOCATIONS 1
#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#endif

namespace tessel {
namespace {

// This thread's failures since it last answered one: each thread's own, since a failure
// a library on one thread answered with its null says nothing of a crash on another. In
// the executable's static thread storage (initial-exec), made with the thread, so that
// reading or counting it allocates nothing, inside the allocator or a signal's handler.
std::atomic<unsigned>& Unanswered() {
  [[gnu::tls_model("initial-exec")]] static constinit thread_local std::atomic<unsigned> unanswered = 0;
  return unanswered;
}

std::atomic<void (*)()>& Told() {
  static std::atomic<void (*)()> told = nullptr;
  return told;
}

void Failed() {
  Unanswered().fetch_add(1, std::memory_order_relaxed);
  if (void (*told)() = Told().load()) told();
}

// An allocator with C++ operators of its own (jemalloc's, tcmalloc's) makes the
// program's `new` without the C names above: its failures reach the new handler, which
// counts them and fails the allocation as there would be none.
void FailedNew() {
  Failed();
  throw std::bad_alloc();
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

void CountFailuresOfNew() {
  // Only where no other part of the program has asked for a handler of its own.
  if (std::get_new_handler() == nullptr) std::set_new_handler(FailedNew);
}

}  // namespace tessel

#ifdef TESSEL_COUNTS_FAILED_ALLOCATIONS
namespace {

// The next allocator's functions, looked up by name the first time any is called.
struct NextAllocator {
  std::atomic<void* (*)(std::size_t)> malloc{nullptr};
  std::atomic<void (*)(void*)> free{nullptr};
  std::atomic<void* (*)(std::size_t, std::size_t)> calloc{nullptr};
  std::atomic<void* (*)(void*, std::size_t)> realloc{nullptr};
  std::atomic<int (*)(void**, std::size_t, std::size_t)> posixMemalign{nullptr};
  std::atomic<void* (*)(std::size_t, std::size_t)> alignedAlloc{nullptr};
  std::atomic<void* (*)(std::size_t, std::size_t)> memalign{nullptr};
  std::atomic<void* (*)(std::size_t)> valloc{nullptr};
};

// Constant-initialised: usable before any constructor has run.
constinit NextAllocator theNext;

// The look-up itself may allocate (the dynamic linker's bookkeeping, on some C
// libraries). What it asks for while it runs comes from here, and is never given to
// the next allocator to let go.
constexpr std::size_t kLookUpRoom = 16 << 10;
alignas(std::max_align_t) constinit char lookUpRoom[kLookUpRoom] = {};
constinit std::atomic<std::size_t> lookUpUsed = 0;
constinit thread_local bool lookingUp = false;

bool FromTheLookUp(const void* block) {
  const char* at = static_cast<const char*>(block);
  return at >= lookUpRoom && at < lookUpRoom + kLookUpRoom;
}

void* FromTheLookUpRoom(std::size_t size) {
  constexpr std::size_t kAlign = alignof(std::max_align_t);
  const std::size_t rounded = (size + kAlign - 1) / kAlign * kAlign;
  const std::size_t at = lookUpUsed.fetch_add(rounded);
  return at + rounded <= kLookUpRoom ? lookUpRoom + at : nullptr;
}

template <typename Function>
void LookUp(std::atomic<Function>& function, const char* name) {
  function.store(reinterpret_cast<Function>(dlsym(RTLD_NEXT, name)), std::memory_order_release);
}

// False while this thread's own look-up runs (what it allocates then comes from the
// look-up's room), or where no allocator follows the program, which cannot be.
bool HaveTheNext() {
  if (theNext.malloc.load(std::memory_order_acquire) != nullptr) return true;
  if (lookingUp) return false;
  lookingUp = true;
  // Malloc last: once it is there, every other is.
  LookUp(theNext.free, "free");
  LookUp(theNext.calloc, "calloc");
  LookUp(theNext.realloc, "realloc");
  LookUp(theNext.posixMemalign, "posix_memalign");
  LookUp(theNext.alignedAlloc, "aligned_alloc");
  LookUp(theNext.memalign, "memalign");
  LookUp(theNext.valloc, "valloc");
  LookUp(theNext.malloc, "malloc");
  lookingUp = false;
  return theNext.malloc.load() != nullptr;
}

template <typename Block>
Block Counted(Block block, bool asked) {
  if (block == nullptr && asked) tessel::Failed();
  return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  if (!HaveTheNext()) return FromTheLookUpRoom(size);
  return Counted(theNext.malloc.load()(size), true);
}

void free(void* block) {
  if (block == nullptr || FromTheLookUp(block)) return;
  if (HaveTheNext()) theNext.free.load()(block);
}

void* calloc(std::size_t count, std::size_t size) {
  if (!HaveTheNext()) {
    // The room is zeroed from the start and never used twice.
    if (size != 0 && count > kLookUpRoom / size) return nullptr;
    return FromTheLookUpRoom(count * size);
  }
  return Counted(theNext.calloc.load()(count, size), count != 0 && size != 0);
}

// A size of 0 lets the block go and answers nothing, which is no failure.
void* realloc(void* block, std::size_t size) {
  if (FromTheLookUp(block)) {
    // Moved out of the look-up's room: its old size is not kept, so as much as can be
    // read of it is copied.
    void* moved = malloc(size);
    if (moved != nullptr) {
      const std::size_t left = std::size_t(lookUpRoom + kLookUpRoom - static_cast<char*>(block));
      std::memcpy(moved, block, size < left ? size : left);
    }
    return moved;
  }
  if (!HaveTheNext()) return block == nullptr ? FromTheLookUpRoom(size) : nullptr;
  return Counted(theNext.realloc.load()(block, size), size != 0);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  if (!HaveTheNext()) return ENOMEM;
  const int error = theNext.posixMemalign.load()(block, alignment, size);
  if (error == ENOMEM) tessel::Failed();
  return error;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  if (!HaveTheNext()) return nullptr;
  return Counted(theNext.alignedAlloc.load()(alignment, size), size != 0);
}

void* memalign(std::size_t alignment, std::size_t size) {
  if (!HaveTheNext()) return nullptr;
  return Counted(theNext.memalign.load()(alignment, size), size != 0);
}

void* valloc(std::size_t size) {
  if (!HaveTheNext()) return nullptr;
  return Counted(theNext.valloc.load()(size), size != 0);
}
}
#endif
