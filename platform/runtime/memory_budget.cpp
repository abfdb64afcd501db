#include "platform/runtime/memory_budget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/runtime/memory_reserve.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tessel {
namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();

std::int64_t& Cap() {
  static std::int64_t bytes = kUnlimited;
  return bytes;
}

#if defined(__linux__)
// The machine's available memory in bytes, from the kernel's own estimate.
std::int64_t MachineAvailable() {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return kUnlimited;
  std::int64_t bytes = kUnlimited;
  char line[256];
  long long kb = 0;
  while (std::fgets(line, sizeof line, file)) {
    if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) {
      bytes = std::int64_t(kb) * 1024;
      break;
    }
  }
  std::fclose(file);
  return bytes;
}

// What a resource limit leaves above what the process holds of it now.
std::int64_t Headroom(int resource, std::int64_t held) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  return std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - held);
}

// The process's address space and its data (private writable memory), in bytes.
void ProcessSizes(std::int64_t& addressSpace, std::int64_t& data) {
  addressSpace = data = 0;
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return;
  long long size = 0, resident = 0, shared = 0, text = 0, lib = 0, dataPages = 0;
  if (std::fscanf(file, "%lld %lld %lld %lld %lld %lld", &size, &resident, &shared, &text, &lib, &dataPages) == 6) {
    const std::int64_t page = sysconf(_SC_PAGESIZE);
    addressSpace = size * page;
    data = dataPages * page;
  }
  std::fclose(file);
}
#endif

}  // namespace

std::int64_t MemoryAvailable() {
  std::int64_t bytes = Cap();
#if defined(__linux__)
  bytes = std::min(bytes, MachineAvailable());
  std::int64_t addressSpace = 0, data = 0;
  ProcessSizes(addressSpace, data);
  // The reserve given up has its room free, but that room is for the box and the save
  // that follow a shortage, never for work.
  const std::int64_t underTheCap = std::max<std::int64_t>(0, Headroom(RLIMIT_AS, addressSpace) - ReserveGivenUp());
  bytes = std::min({bytes, underTheCap, Headroom(RLIMIT_DATA, data)});
#endif
  return bytes;
}

bool MemoryFits(std::int64_t bytes) { return bytes <= MemoryAvailable(); }

bool AllocationFits(std::int64_t bytes) {
  constexpr std::int64_t kCheckedSize = std::int64_t(32) << 20;
  return bytes >= kCheckedSize ? MemoryFits(bytes) : bytes <= Cap();
}

std::int64_t MemoryCapBytes() { return Cap(); }

MemoryCap::MemoryCap(std::int64_t bytes) : previous_(Cap()) { Cap() = std::min(bytes, previous_); }
MemoryCap::~MemoryCap() { Cap() = previous_; }

}  // namespace tessel
