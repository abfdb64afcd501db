#pragma once
// Storage for picture pixels. Large buffers are aligned to and advised for huge pages,
// so drawing scattered dabs over a big picture does not miss the TLB on every row.
// A buffer made or grown without a value leaves its new pixels as the memory holds
// them (the owner writes every one before reading); one made with a value is filled.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace tessel {

void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory) noexcept;

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocatePixelMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { FreePixelMemory(p); }
  // Left unset: pixels are plain integers, and a fresh page is touched only when
  // its owner writes it.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};

using PixelBuffer = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

}  // namespace tessel
