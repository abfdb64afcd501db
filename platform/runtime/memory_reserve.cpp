#include "platform/runtime/memory_reserve.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

namespace tessel {
namespace {

// The reserve is held while the room beside it is as large as it is, and given up
// when less is left: so the program never waits for the user with less room than
// the reserve, for the box, the dialog and the save that may come next.
constexpr std::int64_t kLowRoom = kReserveBytes;
// Taken again only with this much more room than it takes, so that it is not taken
// and given up at each turn of the loop.
constexpr std::int64_t kRoomToTakeAgain = kLowRoom + (std::int64_t(16) << 20);

struct Reserve {
  // The cap on the address space when last read; 0 for none.
  std::atomic<std::int64_t> cap = 0;
  // The reserve's mapping; null when given up (or never taken). Given up by whichever
  // thread runs short first, and only once.
  std::atomic<void*> held = nullptr;
};

Reserve& TheReserve() {
  static Reserve reserve;
  return reserve;
}

// Address space only: no page of it is ever touched, so it costs the machine nothing.
void* Mapped() {
  void* at = mmap(nullptr, kReserveBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return at == MAP_FAILED ? nullptr : at;
}

// The address space the process may still take under the cap, read allocating nothing.
std::int64_t RoomUnderTheCap(std::int64_t cap) {
  char text[64] = {};
  const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (statm < 0) return 0;
  const ssize_t read = ::read(statm, text, sizeof text - 1);
  close(statm);
  if (read <= 0) return 0;
  std::int64_t pages = 0;
  for (const char* at = text; *at >= '0' && *at <= '9'; ++at) pages = pages * 10 + (*at - '0');
  return cap - pages * sysconf(_SC_PAGESIZE);
}

// The cap on the address space as it is now; 0 for none.
std::int64_t CapNow() {
  rlimit limit{};
  const bool capped = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  return capped ? std::int64_t(limit.rlim_cur) : 0;
}

}  // namespace

bool TakeTheReserve() {
  Reserve& reserve = TheReserve();
  reserve.cap = CapNow();
  if (reserve.cap == 0) {
    GiveUpTheReserve();
    return true;
  }
  if (reserve.held == nullptr) reserve.held = Mapped();
  return reserve.held != nullptr;
}

void GiveUpTheReserve() {
  if (void* held = TheReserve().held.exchange(nullptr)) munmap(held, kReserveBytes);
}

void MindTheReserve() {
  Reserve& reserve = TheReserve();
  reserve.cap = CapNow();
  if (reserve.cap == 0) {
    GiveUpTheReserve();
    return;
  }
  const std::int64_t room = RoomUnderTheCap(reserve.cap);
  if (reserve.held != nullptr && room < kLowRoom) GiveUpTheReserve();
  if (reserve.held == nullptr && room >= kReserveBytes + kRoomToTakeAgain) reserve.held = Mapped();
}

bool ReserveHeld() { return TheReserve().held != nullptr; }

std::int64_t ReserveGivenUp() {
  const Reserve& reserve = TheReserve();
  return reserve.cap != 0 && reserve.held == nullptr ? kReserveBytes : 0;
}

}  // namespace tessel
