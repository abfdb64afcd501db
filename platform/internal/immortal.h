#pragma once
// Inside platform/ only: state that outlives every other object of the program.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace tessel {

// A value made on first use and never destroyed. The platform's registries are kept
// in these: when the program ends through exit() (Qt does so when the X server goes),
// static objects are destroyed in the reverse order of their making, and a window
// made before a registry would otherwise reach it, from its destructor, after the
// registry is gone.
template <class T>
class Immortal {
 public:
  template <class... Args>
  explicit Immortal(Args&&... args) {
    std::construct_at(reinterpret_cast<T*>(storage_), std::forward<Args>(args)...);
  }
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;
  ~Immortal() = default;

  T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
  T* operator->() { return &**this; }

 private:
  alignas(T) std::byte storage_[sizeof(T)];
};

}  // namespace tessel
