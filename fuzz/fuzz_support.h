#pragma once
// What every fuzz target shares: no modal call reaches a desktop (messages are
// answered by a script), the program sees a memory budget of its own (as it would
// on a machine with that much to spare; run.sh sets libFuzzer's malloc and RSS
// limits just above it, so an input that makes the program take more than it
// weighed is a failure), and a broken promise of the code under test stops the run
// like a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/binary_stream.h"
#include "platform/runtime/memory_budget.h"

namespace tessel::fuzzing {

// The memory the program may take; run.sh's limits sit just above it. Small
// enough that an input the program accepts at the budget still runs in a
// fraction of a second, so the fixed number of runs stays about a minute.
inline constexpr std::int64_t kMemoryBudget = std::int64_t(8) << 20;

struct Harness {
  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  MemoryCap budget{kMemoryBudget};
};

inline void Setup() { static Harness harness; }

inline std::shared_ptr<BinaryStream> StreamOver(const std::uint8_t* data, std::size_t size) {
  return BinaryStream::InMemory(std::string(reinterpret_cast<const char*>(data), size));
}

inline void Require(bool promise) {
  if (!promise) __builtin_trap();
}

}  // namespace tessel::fuzzing
