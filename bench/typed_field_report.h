#pragma once
// What the two fields of the typing bench (typing_latency_bench) tell it, on their
// standard output: a line "NANOSECONDS LENGTH" as each change of the text shows (the
// monotonic clock, which the bench's typist reads too); once Return has been typed,
// "cpu MS", the processor time the program has used since its text first changed, and
// "text TEXT", before the program ends.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace tessel::bench {

inline std::clock_t& FirstChangeClock() {
  static std::clock_t first = std::clock_t(-1);
  return first;
}

inline void ReportChange(std::size_t length) {
  if (FirstChangeClock() == std::clock_t(-1)) FirstChangeClock() = std::clock();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("%lld %zu\n", static_cast<long long>(std::chrono::nanoseconds(now).count()), length);
  std::fflush(stdout);
}

inline void ReportText(const std::string& text) {
  std::printf("cpu %.3f\n", double(std::clock() - FirstChangeClock()) * 1e3 / CLOCKS_PER_SEC);
  std::printf("text %s\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace tessel::bench
