// The reserve of address space kept under a cap, as the cap is now: a start without
// room for it is told so; no work counts on its room, held or given up; it is given up
// when memory runs short or little room is left beside it, and taken again once there
// is room for it twice. Each case runs in a child, under a cap of its own.

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/memory_budget.h"
#include "platform/runtime/memory_reserve.h"
#include "platform/runtime/want_of_memory.h"
#include "support/child_process.h"

namespace tessel {
namespace {

constexpr std::int64_t kMb = std::int64_t(1) << 20;

// What a test child says when a check fails.
std::string Unless(bool holds, const std::string& what) { return holds ? std::string() : what + "; "; }

// Address space taken and let go as work would, without touching it.
class Taken {
 public:
  explicit Taken(std::int64_t bytes) : bytes_(bytes) {
    at_ = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  }
  ~Taken() {
    if (Had()) munmap(at_, bytes_);
  }
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;
  bool Had() const { return at_ != MAP_FAILED; }

 private:
  std::int64_t bytes_;
  void* at_;
};

// A start without room for it is told so, and ends as want of memory (main).
TEST(MemoryReserve, IsNotHadWithoutRoomForIt) {
  const std::string report = testing::RunInChild([&] {
    testing::LimitAddressSpaceGrowth(kReserveBytes / 2);
    const bool taken = TakeTheReserve();
    return Unless(!taken, "taken without room") + Unless(!ReserveHeld(), "held without room");
  });
  EXPECT_EQ(report, "");
}

TEST(MemoryReserve, IsNoWorksRoomHeldOrGivenUp) {
  EXPECT_EQ(testing::RunInChild([] {
              testing::LimitAddressSpaceGrowth(kReserveBytes + 200 * kMb);
              const std::int64_t before = MemoryAvailable();
              TakeTheReserve();
              std::string failed = Unless(ReserveHeld(), "not held once taken");
              const std::int64_t held = MemoryAvailable();
              failed += Unless(held <= before - kReserveBytes, "its room counted while held");
              GiveUpTheReserve();
              failed += Unless(!ReserveHeld(), "held once given up");
              const std::int64_t givenUp = MemoryAvailable();
              failed += Unless(givenUp < held + 8 * kMb, "its room counted once given up");
              // Yet the room is there for what is not work: the box and the save.
              Taken box(givenUp + kReserveBytes / 2);
              failed += Unless(box.Had(), "its room not there once given up");
              return failed;
            }),
            "");
}

TEST(MemoryReserve, IsGivenUpWhenLittleRoomIsLeftAndTakenAgainWithRoomForItTwice) {
  EXPECT_EQ(testing::RunInChild([] {
              testing::LimitAddressSpaceGrowth(kReserveBytes + 100 * kMb);
              TakeTheReserve();
              MindTheReserve();
              std::string failed = Unless(ReserveHeld(), "given up with room beside it");
              {
                // Work leaves less room beside the reserve than it is large.
                const Taken work(100 * kMb - kReserveBytes / 2);
                failed += Unless(work.Had(), "the work's room not there");
                MindTheReserve();
                failed += Unless(!ReserveHeld(), "held with little room beside it");
                MindTheReserve();
                failed += Unless(!ReserveHeld(), "taken again with little room");
              }
              // The work's room is back: the reserve's and 100 MB, twice the reserve and more.
              MindTheReserve();
              failed += Unless(ReserveHeld(), "not taken again with room for it twice");
              return failed;
            }),
            "");
}

TEST(MemoryReserve, IsGivenUpWhenWantOfMemoryIsReported) {
  EXPECT_EQ(testing::RunInChild([] {
              testing::LimitAddressSpaceGrowth(kReserveBytes + 200 * kMb);
              TakeTheReserve();
              std::string failed = Unless(ReserveHeld(), "not held once taken");
              ReportWantOfMemory();
              failed += Unless(!ReserveHeld(), "held once want of memory was reported");
              return failed;
            }),
            "");
}

// A cap set from outside once the program runs (prlimit --pid), as it is at each wait.
TEST(MemoryReserve, FollowsTheCapAsItIsNow) {
  EXPECT_EQ(testing::RunInChild([] {
              TakeTheReserve();
              std::string failed = Unless(!ReserveHeld(), "held without a cap");
              testing::LimitAddressSpaceGrowth(2 * kReserveBytes + 200 * kMb);
              MindTheReserve();
              failed += Unless(ReserveHeld(), "not taken under a cap set after the start");
              testing::LimitAddressSpaceGrowth(kReserveBytes / 4);
              MindTheReserve();
              failed += Unless(!ReserveHeld(), "held under a cap lowered to less than it");
              return failed;
            }),
            "");
}

TEST(MemoryReserve, IsNoneWithoutACap) {
  TakeTheReserve();
  EXPECT_FALSE(ReserveHeld());
  EXPECT_EQ(ReserveGivenUp(), 0);
}

}  // namespace
}  // namespace tessel
