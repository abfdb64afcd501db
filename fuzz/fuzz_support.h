#pragma once
// What every fuzz target shares: no modal call reaches a desktop (messages are
// answered by a script), the program sees a memory budget of its own (as it would
// on a machine with that much to spare; run.sh sets libFuzzer's malloc and RSS
// limits just above it, so an input that makes the program take more than it
// weighed is a failure), and a broken promise of the code under test stops the run
// like a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/binary_stream.h"
#include "platform/pictures/picture.h"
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

// The bytes fill writes into a stream of its own.
inline std::string BytesWritten(const std::function<void(BinaryStream&)>& fill) {
  auto stream = BinaryStream::InMemory();
  fill(*stream);
  return stream->Data();
}

// Records built byte by byte, as the binary stream writes them (Int16 and Int32
// big-endian), for long ones that a stream would be slow to write.
struct BigEndianBytes {
  std::string bytes;
  void Short(std::int32_t value) {
    bytes += static_cast<char>((value >> 8) & 0xff);
    bytes += static_cast<char>(value & 0xff);
  }
  void Long(std::int64_t value) {
    Short(static_cast<std::int32_t>((value >> 16) & 0xffff));
    Short(static_cast<std::int32_t>(value & 0xffff));
  }
};

inline bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (!std::equal(a.ConstScanLine(y), a.ConstScanLine(y) + a.Width(), b.ConstScanLine(y))) return false;
  return true;
}

}  // namespace tessel::fuzzing
