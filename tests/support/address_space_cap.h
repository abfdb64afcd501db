#pragma once
// A cap on this process's address space for a piece of a test, at what it uses now
// and some room more, as a cap set from outside (prlimit) would hold the program.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSEL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TESSEL_SANITIZED 1
#endif
#endif

namespace tessel::testing {

// A sanitizer's shadow memory does not fit a capped address space.
#ifdef TESSEL_SANITIZED
inline constexpr bool kAddressSpaceCapsWork = false;
#else
inline constexpr bool kAddressSpaceCapsWork = true;
#endif

inline std::int64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

// While it lives, the process's address space is capped at what it uses now and
// headroom bytes more; the limit before is put back after.
class AddressSpaceCap {
 public:
  explicit AddressSpaceCap(std::int64_t headroom) {
    getrlimit(RLIMIT_AS, &previous_);
    rlimit cap = previous_;
    const auto wanted = static_cast<rlim_t>(AddressSpaceInUse() + headroom);
    cap.rlim_cur = previous_.rlim_cur == RLIM_INFINITY ? wanted : std::min(previous_.rlim_cur, wanted);
    setrlimit(RLIMIT_AS, &cap);
  }
  ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &previous_); }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace tessel::testing
