/*
 * Replaces the program's global operator new and delete with malloc and free, throwing bad_alloc
 * for any request whose size equals the one a FailAllocationsOfSize guard set; the guard's
 * destructor puts back 0, which fails nothing.
 */
#include "failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> failingSize{0};

void* Allocate(std::size_t bytes) {
  if (bytes != 0 && bytes == failingSize.load()) throw std::bad_alloc();
  // malloc is given 1 for a zero-byte request, so a usable pointer comes back.
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tessel::testing {

FailAllocationsOfSize::FailAllocationsOfSize(std::size_t bytes) { failingSize = bytes; }
FailAllocationsOfSize::~FailAllocationsOfSize() { failingSize = 0; }

}  // namespace tessel::testing
