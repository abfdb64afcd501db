#pragma once
// How far the process's resident memory rises while a piece of a test runs: the
// kernel's peak is reset when the watch is made, and read back against where the
// process stood then.

#include <fstream>
#include <string>

namespace tessel::testing {

class PeakGrowth {
 public:
  PeakGrowth() {
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to what is held now
    base_ = Read("VmRSS:");
  }
  // The most the process has held above its start, in bytes.
  long long Bytes() const { return Read("VmHWM:") - base_; }

 private:
  static long long Read(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    long long kb = 0;
    while (status >> name) {
      if (name == field && status >> kb) return kb * 1024;
      status.ignore(1 << 12, '\n');
    }
    return 0;
  }
  long long base_ = 0;
};

}  // namespace tessel::testing
